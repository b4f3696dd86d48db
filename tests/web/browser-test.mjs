// Slipstream's web build played in Debian's headless Chromium shaped like a phone (915 x 412 at
// device scale 2.6, touch), by taps alone: the garage (an upgrade bought and the page reloaded as
// soon as the store has committed it, the car painted, a one-lap race chosen), the race driven to
// the finish with the on-screen controls (steered by the game's --course-report lines), the prize
// kept over a reload, the game started again with the network gone (service worker), and the
// portrait shape.
//   node browser-test.mjs URL OUTDIR TAPS SHAPE NODE_GAME
// SHAPE: WIDTHxHEIGHT in CSS pixels; a portrait shape (taller than wide) plays the garage only.
// URL: the page on a local static server; OUTDIR: screenshots, console log and figures of each
// step; TAPS: where to tap, as `print-position` lines (tests/web/taps.script played natively in the
// same screen shape); NODE_GAME: a command line that runs slipstream-node, to read the saved store.
import puppeteer from 'puppeteer-core';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [url, outDir, tapsFile, shape, ...nodeGame] = process.argv.slice(2);
const raceSeconds = Number(process.env.SLIPSTREAM_WEB_RACE_SECONDS ?? 600);  // at most, to the finish
fs.mkdirSync(outDir, {recursive: true});
const consoleLog = fs.createWriteStream(path.join(outDir, 'console.log'));
const figures = {};
let stepNumber = 0;
let stepName = 'start';

function fail(message) {
  throw new Error(`${stepName}: ${message}`);
}

// "NAME: X Y" lines; a name printed twice keeps both, in order (the same button on two screens).
const taps = {};
for (const line of fs.readFileSync(tapsFile, 'utf8').split('\n')) {
  const match = /^(.+): (-?[0-9.]+) (-?[0-9.]+)$/.exec(line);
  if (match) (taps[match[1]] ??= []).push({x: Number(match[2]), y: Number(match[3])});
}
function place(name, occurrence = 0) {
  const found = taps[name]?.[occurrence];
  if (!found) fail(`no position for "${name}" in ${tapsFile}`);
  if (found.x < 0 || found.x > 1 || found.y < 0 || found.y > 1) fail(`"${name}" lies outside the screen`);
  return found;
}

const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: 'new',
  args: [...sandbox, '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
const page = await browser.newPage();
page.on('console', (message) => consoleLog.write(`[${stepName}] ${message.type()}: ${message.text()}\n`));
page.on('pageerror', (error) => consoleLog.write(`[${stepName}] page error: ${error.message}\n`));
const [shapeWidth, shapeHeight] = shape.split('x').map(Number);
const screen = {width: shapeWidth, height: shapeHeight};
const portrait = shapeHeight > shapeWidth;
await page.emulate({
  viewport: {...screen, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: !portrait},
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
});

async function step(name, action) {
  stepName = name;
  stepNumber += 1;
  const started = Date.now();
  await action();
  const file = path.join(outDir, `${String(stepNumber).padStart(2, '0')}-${name}.png`);
  await page.screenshot({path: file});
  console.log(`ok ${stepNumber} ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

const frames = () => page.evaluate(() => slipstreamFrames.count);
async function waitFrames(count) {
  const target = (await frames()) + count;
  await page.waitForFunction((n) => slipstreamFrames.count >= n, {timeout: 60000}, target);
}

async function tap(name, occurrence = 0) {
  const {x, y} = place(name, occurrence);
  await page.touchscreen.tap(x * screen.width, y * screen.height);
  await waitFrames(3);
}

// The saved store as slipstream-node reads it: the page's IndexedDB copy of the profile is the
// one that survives, so the test waits until the page has written everything back.
async function savedCurrency() {
  await page.waitForFunction(() => slipstreamSaves.settled(), {timeout: 30000});
  const bytes = await page.evaluate(() => Array.from(FS.readFile(SLIPSTREAM_PROFILE + '/prefs.sqlite')));
  const profile = fs.mkdtempSync(path.join(outDir, 'profile-'));
  fs.writeFileSync(path.join(profile, 'prefs.sqlite'), Buffer.from(bytes));
  const [command, ...args] = nodeGame;
  let text = '';
  try {
    text = execFileSync(command, [...args, '--profile-dir', profile, 'prefs', 'get', 'Currency'],
                        {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  } catch (error) {
    if (!/no key/.test(error.stderr)) throw error;
    text = 'absent';  // a new player's balance is not stored until it changes
  }
  fs.rmSync(profile, {recursive: true});
  return text === 'absent' ? null : Number(/(-?\d+)/.exec(text)?.[1]);
}

const screenKeptOn = () => page.evaluate(() => slipstreamScreen.wanted);

// --- the garage ---------------------------------------------------------------------------------
await step('garage', async () => {
  const started = Date.now();
  // --course-report: see the race below.
  await page.goto(`${url}?arg=--course-report`, {waitUntil: 'load'});
  await page.waitForFunction(() => slipstreamFrames.count > 0, {timeout: 60000});
  figures.firstFrameMs = await page.evaluate(() => Math.round(slipstreamFrames.first));
  figures.firstFrameWallMs = Date.now() - started;
  await waitFrames(10);
  if ((await savedCurrency()) !== null) fail('a new player starts with a stored balance');
  if (await screenKeptOn()) fail('the garage keeps the screen on');
});
await step('showroom', () => tap('Button_Play'));
await step('upgrades', () => tap('Button_Upgrades'));
// A purchase, then the page reloaded as soon as the store has said the write is committed: the
// frames are stopped first, so the copy to IndexedDB cannot be waiting for one.
async function reloadPage() {
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => slipstreamFrames.count > 10, {timeout: 60000});
}
await step('buy-steering-and-reload', async () => {
  await tap('upgradeSteerSensitivityButton');
  const committed = await page.evaluate(() => slipstreamSaves.committedWrites);
  const accept = place('Button_AcceptUpgrade');
  await page.touchscreen.tap(accept.x * screen.width, accept.y * screen.height);
  await page.waitForFunction((n) => slipstreamSaves.committedWrites > n, {timeout: 30000}, committed);
  await page.evaluate(() => Module.pauseMainLoop());
  await page.waitForFunction(() => slipstreamSaves.settled(), {timeout: 30000});
  await reloadPage();
  if ((await savedCurrency()) !== 2000) fail('the upgrade (500) is not in the balance after the reload');
});
await step('paint', async () => {
  await tap('Button_Play');
  await tap('Button_Paint');
  await tap('blueSlider');
  await tap('SelectPaint');
  await tap('AcceptPurchasePaint');
  if ((await savedCurrency()) !== 1500) fail('the paint did not cost 500');
});
await step('race-selection', async () => {
  await tap('Button_RaceSelection');
  for (let i = 0; i < 2; i += 1) await tap('LapDecrease');
  for (let i = 0; i < 3; i += 1) await tap('NumberOfRacersDecrease');
});

if (portrait) await finish();

// --- the race, driven by touch ------------------------------------------------------------------
// The page runs the game with --course-report: every race frame prints where the player's next
// waypoint lies ("course: HEADING SPEED DISTANCE THEN": degrees to the right, km/h, metres, and
// degrees to the waypoint after it). The test steers by it, but every input the car gets is a
// finger on the on-screen controls.
let course = null;
page.on('console', (message) => {
  const match = /^course: (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+)$/.exec(message.text());
  if (match) {
    const [heading, speed, distance, then] = match.slice(1).map(Number);
    course = {heading, speed, distance, then, at: Date.now()};
  }
});

// The fingers on the controls: a control is pressed while wanted, released when not.
const fingers = {};
async function hold(name, wanted) {
  if (wanted && !fingers[name]) {
    const {x, y} = place(name);
    fingers[name] = await page.touchscreen.touchStart(x * screen.width, y * screen.height);
  } else if (!wanted && fingers[name]) {
    await fingers[name].end();
    delete fingers[name];
  }
}

// A driver for the course lines. The buttons steer all the way or not at all, and what the test
// sees is a frame or two late, so the steering is pressed for a share of each short period that
// grows with the angle to steer (and eases as the angle closes). Near a waypoint it aims between
// it and the next; the speed it holds falls with the bend ahead. Stuck (against a wall), it
// backs out with the wheel the other way.
const kSteerPeriodMs = 160;
function decide(state, now) {
  const {heading, speed, distance, then} = course;
  if (course.at !== state.lastAt) {  // a new line: the estimates move on
    state.speed = state.speed === undefined ? speed : 0.7 * state.speed + 0.3 * speed;
    const near = Math.min(1, distance / 20);
    const aim = heading * near + then * (1 - near);
    const seconds = state.lastAt ? (course.at - state.lastAt) / 1000 : 0;
    state.turning = seconds > 0 && Math.abs(aim - state.aim) < 30 ? (aim - state.aim) / seconds : 0;
    state.aim = aim;
    state.lastAt = course.at;
  }
  if (state.speed > 5) state.movingAt = now;
  if (!state.reversingUntil && now - state.movingAt > 2500) state.reversingUntil = now + 2000;
  if (state.reversingUntil && now > state.reversingUntil) {
    state.reversingUntil = 0;
    state.movingAt = now;
  }
  if (state.reversingUntil) return {steer: -Math.sign(heading), throttle: false, brake: true};
  const steerBy = state.aim + 0.3 * state.turning;
  const share = Math.min(1, Math.abs(steerBy) / 25);
  const pressed = now % kSteerPeriodMs < share * kSteerPeriodMs && Math.abs(steerBy) > 2;
  const bend = Math.max(Math.abs(heading), Math.abs(then));
  const wantedSpeed = Math.max(30, 90 - 0.9 * bend);
  return {
    steer: pressed ? Math.sign(steerBy) : 0,
    throttle: state.speed < wantedSpeed,
    brake: state.speed > wantedSpeed + 15,
  };
}

await step('race', async () => {
  await tap('SelectRace');
  const framesAtStart = await frames();
  const started = Date.now();
  const state = {movingAt: Date.now() + 3000, reversingUntil: 0, aim: 0, turning: 0};
  let shots = 0;
  let lastCourseAt = 0;
  let balance = null;
  while (Date.now() - started < raceSeconds * 1000) {
    await new Promise((resolve) => setTimeout(resolve, 20));
    if (course === null) continue;
    const now = Date.now();
    if (course.at === lastCourseAt && now - course.at > 3000) {
      // No course lines: the player has finished (or the race is over).
      balance = await savedCurrency();
      if (balance > 1500) break;
      continue;
    }
    if (lastCourseAt === 0 && !(await screenKeptOn())) fail('the race does not keep the screen on');
    lastCourseAt = course.at;
    const action = decide(state, now);
    await hold('Steer Left Button', action.steer < 0);
    await hold('Steer Right Button', action.steer > 0);
    await hold('Throttle Button', action.throttle);
    await hold('Brake Button', action.brake);
    if (now - started > (shots + 1) * 30000) {
      shots += 1;
      await page.screenshot({path: path.join(outDir, `race-${String(shots).padStart(3, '0')}.png`)});
    }
  }
  for (const name of Object.keys(fingers)) await hold(name, false);
  figures.raceWallSeconds = Math.round((Date.now() - started) / 100) / 10;
  figures.raceFrameMs = Math.round(((Date.now() - started) / Math.max(1, (await frames()) - framesAtStart)) * 10) / 10;
  figures.raceFrameIntervalsMs = await page.evaluate(() => {
    const sorted = slipstreamFrames.intervals.slice().sort((a, b) => a - b);
    return {median: Math.round(sorted[Math.floor(sorted.length / 2)]), p95: Math.round(sorted[Math.floor(sorted.length * 0.95)])};
  });
  if (balance !== 1600) fail(`the race was not finished by touch with the prize paid: the balance is ${balance}, not 1,600`);
  figures.prizeByTouch = balance - 1500;
});

await step('garage-after-race', async () => {
  await tap('Ad Close Button');
  await tap('LoadGarageButton');
  await waitFrames(30);
  if (await screenKeptOn()) fail('the garage after the race still keeps the screen on');
});

await step('reload', async () => {
  const before = await savedCurrency();
  if (before !== 1600) fail(`the balance before the reload is ${before}, not 1,600`);
  await reloadPage();
  const after = await savedCurrency();
  if (after !== before) fail(`the balance was ${before} before the reload and ${after} after it`);
  figures.balanceAfterReload = after;
});

await step('offline', async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => slipstreamFrames.count > 10, {timeout: 60000});
  await page.setOfflineMode(false);
});

await step('portrait', async () => {
  await page.emulate({
    viewport: {width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: false},
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) Mobile',
  });
  await waitFrames(10);
});
await finish();

async function finish() {
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(JSON.stringify(figures));
  await browser.close();
  consoleLog.end();
  process.exit(0);
}
