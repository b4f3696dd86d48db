/*
 * Hands the command line to Application::main and returns its result.
 */
#include "app/Application.h"

int main(int argc, char** argv) { return ss::Application::main(argc, argv); }
