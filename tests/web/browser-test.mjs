// Slipstream's web build played in Debian's headless Chromium shaped like a phone (412 x 915 at
// device scale 2.6, touch), by taps alone: the garage (an upgrade bought, the car painted, a
// one-lap race chosen), the race driven with the on-screen controls, the balance kept over a
// reload, the game started again with the network gone (service worker), and the portrait shape.
//   node browser-test.mjs URL OUTDIR TAPS NODE_GAME
// URL: the page on a local static server; OUTDIR: screenshots, console log and figures of each
// step; TAPS: where to tap, as `print-position` lines (tests/web/taps.script played natively in the
// same screen shape); NODE_GAME: a command line that runs slipstream-node, to read the saved store.
import puppeteer from 'puppeteer-core';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [url, outDir, tapsFile, ...nodeGame] = process.argv.slice(2);
const raceSeconds = Number(process.env.SLIPSTREAM_WEB_RACE_SECONDS ?? 20);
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
const landscape = {width: 915, height: 412};
await page.emulate({
  viewport: {...landscape, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true},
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
  await page.touchscreen.tap(x * landscape.width, y * landscape.height);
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

// --- the garage ---------------------------------------------------------------------------------
await step('garage', async () => {
  const started = Date.now();
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => slipstreamFrames.count > 0, {timeout: 60000});
  figures.firstFrameMs = await page.evaluate(() => Math.round(slipstreamFrames.first));
  figures.firstFrameWallMs = Date.now() - started;
  await waitFrames(10);
  if ((await savedCurrency()) !== null) fail('a new player starts with a stored balance');
});
await step('showroom', () => tap('Button_Play'));
await step('upgrades', () => tap('Button_Upgrades'));
await step('buy-steering', async () => {
  await tap('upgradeSteerSensitivityButton');
  await tap('Button_AcceptUpgrade');
  if ((await savedCurrency()) !== 2000) fail('the upgrade did not cost 500');
});
await step('paint', async () => {
  await tap('Button_Upgrades', 1);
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

// --- the race, driven by touch ------------------------------------------------------------------
// A chase camera looks down the road: the car steers towards the middle of the asphalt (grey,
// unsaturated) in a band ahead of it, read from small screenshots, with the throttle held.
function decodePng(buffer) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x += 1) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const predictor = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return {width, height, channels, pixels};
}

function roadOffset(image) {
  let sum = 0;
  let count = 0;
  // Between the HUD's top panels and the car's roof: the road a little way ahead.
  for (let y = Math.floor(image.height * 0.36); y < Math.floor(image.height * 0.46); y += 1) {
    for (let x = 0; x < image.width; x += 1) {
      const i = (y * image.width + x) * image.channels;
      const [r, g, b] = [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
      const grey = Math.max(r, g, b) - Math.min(r, g, b) < 16 && r > 70 && r < 170;
      if (grey) {
        sum += x;
        count += 1;
      }
    }
  }
  return count === 0 ? 0 : sum / count / image.width - 0.5;  // -0.5 .. 0.5, 0 straight ahead
}

// The race: the throttle held and the steering buttons pressed by a simple road follower for a
// bounded time; the frame time of the race is recorded. (Reaching the finish this way is not
// reliable yet: see docs/performance.md, "Web build".)
await step('race', async () => {
  await tap('SelectRace');
  await waitFrames(30);
  const at = (name) => place(name);
  const press = (name) => page.touchscreen.touchStart(at(name).x * landscape.width, at(name).y * landscape.height);
  let throttle = await press('Throttle Button');
  let throttleSince = Date.now();
  let steering = null;
  let steeringSide = 0;
  const started = Date.now();
  const framesAtStart = await frames();
  let shots = 0;
  while (Date.now() - started < raceSeconds * 1000) {
    const shot = await page.screenshot({type: 'png', clip: {x: 0, y: 0, ...landscape, scale: 0.08}});
    const offset = roadOffset(decodePng(Buffer.from(shot)));
    const side = offset > 0.03 ? 1 : offset < -0.03 ? -1 : 0;
    // Off the throttle in a sharp bend, and pressed anew (a press held from before the start
    // light does not count).
    const wantThrottle = Math.abs(offset) < 0.12;
    if (throttle && (!wantThrottle || Date.now() - throttleSince > 2000)) {
      await throttle.end();
      throttle = null;
    }
    if (!throttle && wantThrottle) {
      throttle = await press('Throttle Button');
      throttleSince = Date.now();
    }
    if (side !== steeringSide) {
      if (steering) await steering.end();
      steering = side === 0 ? null : await press(side < 0 ? 'Steer Left Button' : 'Steer Right Button');
      steeringSide = side;
    }
    shots += 1;
    if (shots % 40 === 0) {
      await page.screenshot({path: path.join(outDir, `race-${String(shots / 40).padStart(3, '0')}.png`)});
      if ((await savedCurrency()) > 1500) {
        figures.raceFinishedByTouch = true;
        break;
      }
    }
  }
  if (steering) await steering.end();
  if (throttle) await throttle.end();
  const elapsed = Date.now() - started;
  figures.raceFinishedByTouch ??= false;
  figures.raceFrameMs = Math.round((elapsed / Math.max(1, (await frames()) - framesAtStart)) * 10) / 10;
  figures.raceFrameIntervalsMs = await page.evaluate(() => {
    const sorted = slipstreamFrames.intervals.slice().sort((a, b) => a - b);
    return {median: Math.round(sorted[Math.floor(sorted.length / 2)]), p95: Math.round(sorted[Math.floor(sorted.length * 0.95)])};
  });
});

await step('reload', async () => {
  const before = await savedCurrency();
  if (before !== 1500) fail(`the balance before the reload is ${before}, not 1,500`);
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => slipstreamFrames.count > 10, {timeout: 60000});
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

fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(JSON.stringify(figures));
await browser.close();
consoleLog.end();
