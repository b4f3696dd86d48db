// The video tests' heap counter (it replaces the global operator new), shared rather than copied.
#include "platform/video/AllocationCounter.cpp"
