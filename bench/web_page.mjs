// What the browser front costs in headless Chromium: the time from opening the page to its first picture,
// and the browser main thread's busy time (TaskDuration) while a player's page waits at a menu and while it
// flies at two paces. Repeats each measurement and prints the median and the range.
//
//   (cd tests/web && npm ci) && node bench/web_page.mjs build-web/web [REPEATS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, serve, sleep, until } from '../tests/web/browser.mjs';

const webDir = path.resolve(process.argv[2] || 'build-web/web');
const repeats = Number(process.argv[3] || 3);
const seconds = 5;  // of each busy-time measurement
const { server, origin } = await serve([webDir]);

// Keys that take a fresh player to his first mission (each after its screen has had time to come).
const toTheFirstMission = ['KeyN', 'Digit2', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'KeyJ',
  'KeyO', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter', 'Enter', 'Enter'];

async function busyPercent(tab) {
  const before = (await tab.metrics()).TaskDuration;
  const pictures = await tab.evaluate(() => window.aerodrome.pictures);
  await sleep(seconds * 1000);
  return { percent: ((await tab.metrics()).TaskDuration - before) / seconds * 100,
    pictures: (await tab.evaluate(() => window.aerodrome.pictures) - pictures) / seconds };
}

async function once(fps) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'aerodrome-bench-'));
  const browser = await launch(profile);
  try {
    const tab = await browser.newPage();
    await tab.goto(`${origin}/aerodrome.html?fps=${fps}`);
    await until(tab, () => window.aerodrome.firstPictureMs !== null, 30000);
    const first = await tab.evaluate(() => window.aerodrome.firstPictureMs);
    await tab.keyboard.press('KeyN');  // the sound starts
    await sleep(1000);
    const waiting = await busyPercent(tab);
    for (const key of toTheFirstMission.slice(1)) {
      await tab.keyboard.press(key);
      await sleep(700);
    }
    await sleep(2000);
    return { first, waiting: waiting.percent, flying: await busyPercent(tab) };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const summary = (values, digits) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${sorted[Math.floor(sorted.length / 2)].toFixed(digits)} (${sorted[0].toFixed(digits)}–` +
    `${sorted[sorted.length - 1].toFixed(digits)})`;
};
for (const fps of [10, 25]) {
  const runs = [];
  for (let i = 0; i < repeats; i++) runs.push(await once(fps));
  console.log(`fps ${fps}: first picture ${summary(runs.map((r) => r.first), 0)} ms, waiting at the joystick ` +
    `question ${summary(runs.map((r) => r.waiting), 1)} % of a core, flying ` +
    `${summary(runs.map((r) => r.flying.percent), 1)} % of a core at ${summary(runs.map((r) => r.flying.pictures), 1)} ` +
    'pictures a second');
}
server.close();
