// Serves the built site: `node web/serve.js build-web/site [--port N] [--lan]`. On 127.0.0.1 by
// default; --lan binds the machine's LAN address instead, so a phone on the same network can
// play. Files are sent gzip-compressed to a browser that takes it. Only files inside the site
// folder are served; the test harness uses the same server (require('./serve.js')).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.scn': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};

function lanAddress() {
  for (const list of Object.values(os.networkInterfaces())) {
    for (const a of list || []) {
      if (a.family === 'IPv4' && !a.internal) return a.address;
    }
  }
  return null;
}

// Resolves with {server, url}. `extra` maps URL prefixes to folders served beside the site.
function serve(siteDir, {host = '127.0.0.1', port = 0, extra = {}} = {}) {
  const root = path.resolve(siteDir);
  const zipped = new Map();
  const server = http.createServer((req, res) => {
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    let base = root, rel = urlPath;
    for (const [prefix, dir] of Object.entries(extra)) {
      if (urlPath.startsWith(prefix)) {
        base = path.resolve(dir);
        rel = urlPath.slice(prefix.length);
      }
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + path.posix.normalize('/' + rel));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      if (!gzip) {
        res.writeHead(200, headers);
        fs.createReadStream(file).pipe(res);
        return;
      }
      const key = file + ':' + st.mtimeMs + ':' + st.size;
      let body = zipped.get(key);
      if (!body) {
        body = zlib.gzipSync(fs.readFileSync(file), {level: 9});
        zipped.set(key, body);
      }
      headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const a = server.address();
      resolve({server, url: 'http://' + host + ':' + a.port + '/'});
    });
  });
}

module.exports = {serve, lanAddress};

if (require.main === module) {
  const argv = process.argv.slice(2);
  const site = argv.find((a) => !a.startsWith('--')) || 'build-web/site';
  const portAt = argv.indexOf('--port');
  const port = portAt >= 0 ? Number(argv[portAt + 1]) : 8080;
  let host = '127.0.0.1';
  if (argv.includes('--lan')) {
    host = lanAddress();
    if (!host) {
      console.error('serve: this machine has no LAN address; serving on 127.0.0.1');
      host = '127.0.0.1';
    }
  }
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.error('serve: no site in ' + site + ' (run `make web` first)');
    process.exit(1);
  }
  serve(site, {host, port}).then(({url}) => {
    console.log('Purrkin Wash is served at ' + url + '  (Ctrl+C stops)');
  }, (err) => {
    console.error('serve: ' + err.message);
    process.exit(1);
  });
}
