// Time from navigation to the page's first drawn frame in headless Chromium (SwiftShader), five
// loads of build-web/site served from this machine: `node bench/web_first_frame.js [SITE]`.
// Compare with startup_bench's first frame of the desktop build.
'use strict';

const path = require('path');
const {Browser, Page} = require('../tests/web/browser.js');
const {serve} = require('../web/serve.js');

async function main() {
  const site = process.argv[2] || path.join(__dirname, '..', 'build-web', 'site');
  const {server, url} = await serve(site);
  const times = [];
  try {
    for (let i = 0; i < 5; ++i) {
      const browser = await Browser.launch({});
      try {
        const page = await Page.open(browser, {width: 390, height: 844, dpr: 2});
        await page.goto(url);
        times.push(await page.waitFor('window.pw && pw.firstFrameAt', 180000, 'the first frame'));
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
  times.sort((a, b) => a - b);
  console.log('page first frame ms: median ' + times[2].toFixed(0) + ', min ' + times[0].toFixed(0) +
      ', max ' + times[4].toFixed(0) + ' (each: ' + times.map((t) => t.toFixed(0)).join(' ') + ')');
}

main().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
