'use strict';
// The browser editor's figures in headless Chromium (not a test: it prints what it measures):
//   node bench/web/web_bench.js DOC2000.str DOC100000.str RUN20M.str
// the page's size (and compressed), opening and showing a program of 2,000 elements, inserting a
// statement into one of 100,000 and taking it back, and running the 20-million-pass program
// (whole numbers, two counting loops) at full speed. Build the documents with
// velmora_bench_document (2,000 elements, depth 6; 100,000 statements, depth 0) and velmora-cli
// import of the run benchmark's program.
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { launch, EditorPage } = require('../../tests/web/browser_page');

async function loadFile(editor, file) {
  const bytes = [...fs.readFileSync(file)];
  return editor.page.evaluate(async (data) => {
    Velmora.M.FS.writeFile('/Geoeffnet/bench.str', new Uint8Array(data));
    const start = performance.now();
    await Velmora.call('vm_load_file', ['string'], ['/Geoeffnet/bench.str']);
    Velmora.paintDirty();  // what requestAnimationFrame would paint next
    return performance.now() - start;
  }, bytes);
}

async function main() {
  const [doc2000, doc100000, run20m] = process.argv.slice(2);
  const page = require('../../tests/web/browser_page').kPage;
  const html = fs.readFileSync(page);
  console.log(`velmora.html: ${(html.length / 1e6).toFixed(2)} MB, gzip ${(zlib.gzipSync(html, { level: 9 }).length / 1e6).toFixed(2)} MB`);
  const browser = await launch();
  try {
    // Opening the page itself, up to its first painting.
    const opened = await EditorPage.open(browser);
    const start = await opened.page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd);
    console.log(`page ready: ${start.toFixed(0)} ms after navigation began (DOMContentLoaded)`);
    if (doc2000) {
      const times = [];
      for (let i = 0; i < 5; i++) {
        const editor = await EditorPage.open(browser);
        times.push(await loadFile(editor, doc2000));
        await editor.page.close();
      }
      console.log(`open and show ${path.basename(doc2000)}: ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
    }
    if (doc100000) {
      const editor = await EditorPage.open(browser);
      console.log(`load ${path.basename(doc100000)}: ${(await loadFile(editor, doc100000)).toFixed(0)} ms`);
      const result = await editor.page.evaluate(async () => {
        // The prompt answered at once, as the desktop benchmark's user does.
        Velmora.dialogs.input = async (caption, prompt, text) => text;
        const box = document.querySelector('.window canvas').getBoundingClientRect();
        const insert = [];
        const undo = [];
        for (let i = 0; i < 10; i++) {
          // A statement near the top is selected (a step back drops the selection).
          await Velmora.call('vm_mouse_down', ['number', 'number', 'number', 'number', 'number'], [0, 0, 0, 60, 40]);
          await Velmora.call('vm_mouse_up', ['number', 'number', 'number'], [0, 60, 40]);
          Velmora.paintDirty();
          let t = performance.now();
          await Velmora.call('vm_command', ['string'], ['insert0']);
          Velmora.paintDirty();
          insert.push(performance.now() - t);
          if (!Velmora.M._vm_modified()) throw new Error('nothing was inserted');
          t = performance.now();
          await Velmora.call('vm_command', ['string'], ['undo']);
          Velmora.paintDirty();
          undo.push(performance.now() - t);
        }
        return { insert, undo, box: box.width };
      });
      const med = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
      console.log(`insert at 100,000 statements: median ${med(result.insert).toFixed(1)} ms (${result.insert.map((t) => t.toFixed(1)).join(', ')})`);
      console.log(`undo at 100,000 statements: median ${med(result.undo).toFixed(1)} ms (${result.undo.map((t) => t.toFixed(1)).join(', ')})`);
    }
    if (run20m) {
      const editor = await EditorPage.open(browser);
      await loadFile(editor, run20m);
      const seconds = await editor.page.evaluate(async () => {
        const start = performance.now();
        await Velmora.call('vm_command', ['string'], ['start']);
        await new Promise((resolve) => {
          const check = () => (/zu Ende|Laufzeitfehler/.test(document.getElementById('run-status').textContent) ? resolve() : setTimeout(check, 20));
          check();
        });
        return (performance.now() - start) / 1000;
      });
      console.log(`run ${path.basename(run20m)}: ${seconds.toFixed(2)} s; output ${JSON.stringify(await editor.shows('#output'))}`);
      // The interpreter alone, in one call (as velmora-cli run runs it), without the page's slices.
      const alone = [];
      for (let i = 0; i < 3; i++) alone.push(await editor.page.evaluate(() => Velmora.M._vm_test_run_whole()));
      console.log(`the same run in one call: ${alone.map((t) => t.toFixed(2)).join(', ')} s`);
    }
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
