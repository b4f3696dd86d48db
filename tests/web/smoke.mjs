import puppeteer from 'puppeteer-core';
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required']});
const page = await browser.newPage();
await page.emulate({viewport: {width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true}, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
page.on('console', m => console.log('console:', m.type(), m.text()));
page.on('pageerror', e => console.log('pageerror:', e.message));
await page.goto(process.argv[2], {waitUntil: 'load'});
await page.waitForFunction(() => window.slipstreamFrames && slipstreamFrames.count > 30, {timeout: 60000});
console.log('first frame ms', await page.evaluate(() => slipstreamFrames.first));
await page.screenshot({path: '/tmp/smoke.png'});
await browser.close();
