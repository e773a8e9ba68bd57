'use strict';
// The browser editor as a user works with it, in headless Chromium: building, editing, moving,
// undoing, running, saving and loading, the questions that keep the user's work, the recovery
// copy; and its drawing, call for call the same as velmora-cli trace's.
const { test, before, after, describe } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { launch, EditorPage, sleep } = require('./browser_page');

const kCli = process.env.VELMORA_CLI;  // velmora-cli of the desktop build
const kCorpusTool = process.env.VELMORA_WRITE_CORPUS;  // writes random structure files
const kRandomDocuments = Number(process.env.VELMORA_WEB_TRACE_DOCUMENTS || 12);

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// The program's Pascal text, as the export writes it: how the tests read the document's tree.
function pascal(editor) {
  return editor.page.evaluate(() => Velmora.M.UTF8ToString(Velmora.M._vm_test_pascal()));
}

// The empty program's "hier einfügen" box and where inserted statements appear below it, in
// the flowchart view the editor starts in (window coordinates).
const kEmptyProgram = [130, 60];

async function newEditor() {
  const editor = await EditorPage.open(browser);
  return editor;
}

async function insertStatements(editor, texts) {
  for (const text of texts) {
    await editor.key('Insert');
    await editor.typeIntoPrompt(text);
  }
}

describe('building and editing', () => {
  test('a program is built by keyboard: Insert, the prompt, Enter; the title marks the change', async () => {
    const editor = await newEditor();
    assert.equal(await editor.title(), 'Velmora');
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['x := 1', 'y := x + 1']);
    assert.match(await pascal(editor), /x := 1;\s+y := x \+ 1;/);
    assert.equal(await editor.title(), 'Unbenannt* – Velmora');
    // A screen reader hears the selection as the desktop's accessibility names it.
    assert.equal(await editor.shows('#selection-said'), 'Anweisung: y := x + 1');
    // The canvas is a tree of the program's elements, the selection its active item.
    await editor.until(() => document.querySelector('.window canvas').hasAttribute('aria-activedescendant'));
    const tree = await editor.page.evaluate(() => {
      const canvas = document.querySelector('.window canvas');
      const ids = canvas.getAttribute('aria-owns').split(' ');
      return {
        role: canvas.getAttribute('role'),
        items: ids.map((id) => [document.getElementById(id).getAttribute('aria-level'), document.getElementById(id).textContent]),
        active: document.getElementById(canvas.getAttribute('aria-activedescendant')).textContent,
      };
    });
    assert.equal(tree.role, 'tree');
    assert.deepEqual(tree.items.slice(1), [['2', 'Anweisung: x := 1'], ['2', 'Anweisung: y := x + 1']]);
    assert.equal(tree.items[0][0], '1');
    assert.equal(tree.active, 'Anweisung: y := x + 1');
    // Escape calls an insertion off: the element goes again.
    await editor.key('Insert');
    await editor.dialog();
    await editor.key('Escape');
    await editor.noDialog();
    assert.doesNotMatch(await pascal(editor), /Anweisung/);
    assert.deepEqual(editor.errors, []);
  });

  test('by mouse: a selected element, a tool button, the prompt; a double click edits a text', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await editor.tool('insert1');  // Entscheidung
    const prompt = await editor.dialog();
    assert.equal(prompt.buttons.join(','), 'OK,Abbrechen');
    await editor.typeIntoPrompt('a > b');
    assert.match(await pascal(editor), /if \(a > b\) then/);
    // The menus read their enabled states as they open: with nothing to undo "Wiederholen" is off.
    assert.equal(await editor.menu('Bearbeiten', 'Wiederholen'), false);
    assert.equal(await editor.menu('Bearbeiten', 'Rückgängig'), true);
    await editor.idle();
    assert.doesNotMatch(await pascal(editor), /if/);
    await editor.key('KeyY', ['Control']);
    assert.match(await pascal(editor), /if \(a > b\) then/);
    // The decision sits where the empty program's box was; a double click edits its text.
    await editor.click(kEmptyProgram[0], 40, { count: 2 });
    const edit = await editor.dialog();
    assert.deepEqual(edit.fields, ['a > b']);
    await editor.typeIntoPrompt('a >= b');
    assert.match(await pascal(editor), /if \(a >= b\) then/);
  });

  test('dragging moves an element onto another, as one step that Strg+Z takes back', async () => {
    const editor = await newEditor();
    await editor.menu('Ansicht', 'Struktogramm');
    await editor.click(40, 25);
    await insertStatements(editor, ['a := 1', 'b := 2', 'c := 3']);
    const before = await pascal(editor);
    assert.match(before, /a := 1;\s+b := 2;\s+c := 3;/);
    // In the Struktogramm the statements are rows from y 15 down: drag the first onto the last.
    await editor.drag([60, 25], [60, 70]);
    const after = await pascal(editor);
    assert.match(after, /b := 2;\s+c := 3;\s+a := 1;/);
    await editor.key('KeyZ', ['Control']);
    assert.equal(await pascal(editor), before);
  });

  test('"Aus Zwischenablage einfügen" builds the program of Pascal text; "Anleitung" shows the manual', async () => {
    const editor = await newEditor();
    await editor.page.evaluate(() => { navigator.clipboard.readText = () => Promise.reject(new Error('not allowed')); });
    await editor.menu('Datei', 'Aus Zwischenablage einfügen');
    await editor.dialog();
    await editor.page.type('.dialog textarea', 'x := 2;\nif x > 1 then\n  writeln(x)\nelse\n  writeln(0);');
    await editor.answer('OK');
    assert.match(await pascal(editor), /x := 2;\s+if \(x > 1\) then\s+begin\s+writeln\(x\);/);
    assert.equal(await editor.title(), 'Unbenannt* – Velmora');
    await editor.menu('Hilfe', 'Anleitung');
    assert.equal(await editor.shows('#manual h1'), 'Velmora – Anleitung');
    assert.ok((await editor.page.$$('#manual table')).length > 0);
  });

  test('a block in a window of its own is a panel beside the program; it closes with its button', async () => {
    const editor = await newEditor();
    await editor.menu('Ansicht', 'Struktogramm');
    await insertStatements(editor, ['x := 1']);
    await editor.menu('Bearbeiten', 'Genauer bestimmen');  // the statement becomes a named block
    await editor.idle();
    assert.equal(await editor.page.$$eval('.window', (w) => w.length), 2);
    assert.equal(await editor.shows('.window.block h2'), 'x := 1');
    assert.equal(await editor.shows('.window.active h2'), 'x := 1');
    await editor.page.click('.window.block header button');
    await editor.idle();
    assert.equal(await editor.page.$$eval('.window', (w) => w.length), 1);
  });

  test('"Drucken" hands the picture of the diagram to the browser\'s printing', async () => {
    const editor = await newEditor();
    await insertStatements(editor, ['druck := 1']);
    await editor.page.evaluate(() => { window.print = () => { document.body.dataset.printed = 'true'; }; });
    await editor.key('KeyP', ['Control']);
    await editor.until(() => document.body.dataset.printed === 'true');
    const picture = await editor.page.$eval('#print-area img', (img) => [img.naturalWidth > 0, img.alt]);
    assert.deepEqual(picture, [true, 'gesamtes Programm']);
  });

  test('the views switch, each checked in the menu, and the choice is remembered', async () => {
    const editor = await newEditor();
    const checked = () => editor.page.evaluate(() => [Velmora.checked('struktogramm'), Velmora.checked('flowchart')]);
    const start = await checked();
    await editor.menu('Ansicht', start[0] ? 'Flussdiagramm' : 'Struktogramm');
    await editor.idle();
    assert.deepEqual(await checked(), [!start[0], !start[1]]);
    await editor.reload();
    assert.deepEqual(await checked(), [!start[0], !start[1]]);
    await editor.menu('Ansicht', start[0] ? 'Struktogramm' : 'Flussdiagramm');
    await editor.idle();
    assert.deepEqual(await checked(), start);
  });
});

// The widest pen of one painting of the whole program's window.
async function paintingOf(editor) {
  return editor.page.evaluate(() => {
    const backEnd = Velmora.canvas(0);
    backEnd.recorder = [];
    Velmora.M._vm_test_paint_whole(0);
    const widest = Math.max(...backEnd.recorder.filter((c) => c.pen).map((c) => c.pen[1]));
    backEnd.recorder = null;
    return widest;
  });
}

describe('high contrast', () => {
  test('"Hoher Kontrast" draws thicker lines in larger text, and is remembered', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['kontrast := 1']);
    const plain = await paintingOf(editor);
    const ranges = () => editor.page.evaluate(() => parseInt(Velmora.windows.get(0).spacer.style.width, 10));
    const plainWidth = await ranges();
    assert.equal(await editor.menu('Ansicht', 'Hoher Kontrast'), true);
    await editor.idle();
    assert.equal(await editor.page.evaluate(() => Velmora.checked('highContrast')), true);
    assert.ok(await paintingOf(editor) > plain, 'the lines are thicker');
    assert.ok(await ranges() > plainWidth, 'the larger text measures anew');
    await editor.reload();
    assert.equal(await editor.page.evaluate(() => Velmora.checked('highContrast')), true);
    assert.ok(await paintingOf(editor) > plain, 'a reloaded page draws in high contrast');
    await editor.menu('Ansicht', 'Hoher Kontrast');
    await editor.idle();
    assert.equal(await editor.page.evaluate(() => Velmora.checked('highContrast')), false);
    assert.equal(await paintingOf(editor), plain);
    assert.deepEqual(editor.errors, []);
  });
});

describe('running', () => {
  test('a program that reads: the input line names the variable, the output shows the result', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['readln(n)', 'writeln(n * 2)']);
    await editor.key('F9');
    await editor.until(() => !document.getElementById('input-line').hidden);
    assert.equal(await editor.shows('#input-label'), 'Eingabe für n:');
    await editor.page.type('#input-text', '21');
    await editor.page.keyboard.press('Enter');
    await editor.until(() => document.getElementById('run-status').textContent.startsWith('Das Programm ist zu Ende'));
    assert.equal(await editor.shows('#output'), '21\n42\n');
    const variables = await editor.page.$$eval('#variables tbody tr', (rows) => rows.map((r) => r.textContent));
    assert.deepEqual(variables, ['nganze Zahl21']);
  });

  test('"Ausführungen zählen" colours each element by how often it ran, its count in the pointer\'s tip', async () => {
    const editor = await newEditor();
    await editor.page.evaluate(() => { navigator.clipboard.readText = () => Promise.reject(new Error('not allowed')); });
    await editor.menu('Datei', 'Aus Zwischenablage einfügen');
    await editor.dialog();
    await editor.page.type('.dialog textarea', 'i := 0;\nwhile i < 3 do\n  i := i + 1;\nif i > 5 then\n  writeln(i);');
    await editor.answer('OK');
    await editor.key('F9');
    await editor.until(() => document.getElementById('run-status').textContent.startsWith('Das Programm ist zu Ende'));
    // The fills of one painting, and the tips of every point of the window.
    const seen = () => editor.page.evaluate(() => {
      const backEnd = Velmora.canvas(0);
      backEnd.recorder = [];
      Velmora.M._vm_test_paint_whole(0);
      const fills = new Set(backEnd.recorder.filter((c) => c.brush && c.brush[1] && c.op !== 'TextOut').map((c) => c.brush[0]));
      backEnd.recorder = null;
      const tips = new Map();
      const canvas = document.querySelector('.window canvas');
      for (let y = 0; y < canvas.clientHeight; y += 4) {
        for (let x = 0; x < canvas.clientWidth; x += 8) {
          const tip = Velmora.M.UTF8ToString(Velmora.M._vm_tip(0, x, y));
          if (tip && !tips.has(tip)) tips.set(tip, [x, y]);
        }
      }
      return { fills: fills.size, tips: Object.fromEntries(tips) };
    });
    const plain = await seen();
    assert.deepEqual(plain.tips, {});
    assert.equal(await editor.menu('Ausführen', 'Ausführungen zählen'), true);
    await editor.idle();
    assert.equal(await editor.page.evaluate(() => Velmora.checked('countRuns')), true);
    const counted = await seen();
    assert.ok(counted.fills > plain.fills, 'the counts colour the boxes');
    for (const tip of ['1-mal ausgeführt', '3-mal ausgeführt', '4-mal ausgeführt', 'Nicht ausgeführt']) {
      assert.ok(tip in counted.tips, `${tip} among ${Object.keys(counted.tips)}`);
    }
    // The pointer over the loop's body shows its count as the canvas's title.
    const [x, y] = counted.tips['3-mal ausgeführt'];
    const box = await editor.page.$eval('.window canvas', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top]; });
    await editor.page.mouse.move(box[0] + x, box[1] + y);
    assert.equal(await editor.page.$eval('.window canvas', (c) => c.title), '3-mal ausgeführt');
    // Remembered for the next page, and off again: no colours, no tips.
    await editor.reload();
    assert.equal(await editor.page.evaluate(() => Velmora.checked('countRuns')), true);
    await editor.menu('Ausführen', 'Ausführungen zählen');
    await editor.idle();
    assert.equal(await editor.page.evaluate(() => Velmora.checked('countRuns')), false);
    assert.deepEqual(editor.errors, []);
  });

  test('step by step, and an endless loop that "Anhalten" stops at once and "Beenden" ends', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['i := 0']);
    await editor.tool('insert2');  // Schleife (Test vorher)
    await editor.typeIntoPrompt('true');
    await editor.key('F8');
    assert.equal(await editor.shows('#run-status'), 'Bereit: der erste Schritt ist markiert');
    await editor.key('F8');
    await editor.key('F8');
    assert.match(await editor.shows('#run-status'), /^Angehalten \(2 Schritte\)/);
    await editor.key('F9');
    await sleep(300);
    assert.equal(await editor.shows('#run-status'), 'Das Programm läuft …');
    const asked = Date.now();
    await editor.tool('pause');
    await editor.until(() => document.getElementById('run-status').textContent.startsWith('Angehalten'));
    assert.ok(Date.now() - asked < 1000, 'Anhalten answers at once');
    assert.match(await editor.shows('#run-status'), /Schritte\)/);
    await editor.key('F2', ['Control']);
    assert.match(await editor.shows('#run-status'), /^Beendet/);
  });

  test('a breakpoint stops the run before its element; the run goes on with it', async () => {
    const editor = await newEditor();
    await insertStatements(editor, ['a := 1', 'b := 2', 'c := 3']);
    await editor.key('ArrowUp');  // onto b := 2
    await editor.key('F5');
    await editor.key('F9');
    await editor.until(() => document.getElementById('run-status').textContent.startsWith('Angehalten am Haltepunkt'));
    const values = await editor.page.$$eval('#variables tbody tr', (rows) => rows.map((r) => r.firstChild.textContent));
    assert.deepEqual(values, ['a']);
    await editor.key('F9');
    await editor.until(() => document.getElementById('run-status').textContent.startsWith('Das Programm ist zu Ende'));
  });

  test('a change of the diagram during a run asks first; "Nein" keeps the run and the diagram', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['readln(n)']);
    await editor.key('F9');
    await editor.until(() => !document.getElementById('input-line').hidden);
    await editor.tool('insert0');  // after the statement, which is still selected
    const question = await editor.dialog();
    assert.match(question.text, /Das Programm läuft noch/);
    await editor.answer('Nein');
    assert.equal((await pascal(editor)).match(/readln/g).length, 1);
    assert.equal(await editor.shows('#run-status'), 'Das Programm wartet auf eine Eingabe');
  });
});

describe('files and unsaved work', () => {
  test('saved as a download, loaded back through the file chooser; the desktop reads the file', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['summe := 0', 'writeln(summe)']);
    await editor.key('KeyS', ['Control']);
    const name = await editor.dialog();
    assert.deepEqual(name.fields, ['Unbenannt.str']);
    await editor.typeIntoPrompt('summe.str');
    const bytes = await editor.download('summe.str');
    assert.equal(await editor.title(), 'summe.str – Velmora');
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-saved-')), 'summe.str');
    fs.writeFileSync(file, bytes);
    if (kCli) {
      const dump = execFileSync(kCli, ['dump', file], { encoding: 'utf8' });
      assert.match(dump, /summe := 0/);
      assert.match(dump, /writeln\(summe\)/);
    }
    // Saving again writes to the same file without asking (the last statement is selected).
    await insertStatements(editor, ['summe := 1']);
    assert.equal(await editor.title(), 'summe.str* – Velmora');
    await editor.key('KeyS', ['Control']);
    await editor.download('summe.str');
    assert.equal(await editor.title(), 'summe.str – Velmora');
    const saved = await pascal(editor);
    await editor.menu('Datei', 'Neu');
    await editor.idle();
    assert.equal(await editor.title(), 'Velmora');
    await editor.loadThroughChooser(file);
    assert.equal(await editor.title(), 'summe.str – Velmora');
    assert.match(await pascal(editor), /summe := 0;\s+writeln\(summe\);/);
    assert.notEqual(await pascal(editor), saved);
  });

  test('a file of the desktop, loaded and saved in the browser, is the same byte for byte', async (t) => {
    if (!kCorpusTool) return t.skip('VELMORA_WRITE_CORPUS is not set');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-corpus-'));
    execFileSync(kCorpusTool, [dir, '3']);
    const editor = await newEditor();
    for (const name of fs.readdirSync(dir).filter((n) => n.endsWith('.str')).slice(0, 4)) {
      const file = path.join(dir, name);
      await editor.loadThroughChooser(file);
      assert.equal(await editor.title(), `${name} – Velmora`);
      await editor.menu('Datei', 'Speichern unter …');
      await editor.typeIntoPrompt(name);
      assert.ok((await editor.download(name)).equals(fs.readFileSync(file)), name);
    }
  });

  test('unsaved changes are asked about before "Neu": Abbrechen keeps them, Verwerfen drops them', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['x := 1']);
    await editor.menu('Datei', 'Neu');
    const question = await editor.dialog();
    assert.equal(question.text, 'Änderungen am Dokument „Unbenannt“ speichern?');
    assert.deepEqual(question.buttons, ['Speichern', 'Verwerfen', 'Abbrechen']);
    await editor.answer('Abbrechen');
    assert.match(await pascal(editor), /x := 1/);
    await editor.menu('Datei', 'Neu');
    await editor.answer('Verwerfen');
    await editor.idle();
    assert.doesNotMatch(await pascal(editor), /x := 1/);
    assert.equal(await editor.title(), 'Velmora');
    // Without changes nothing is asked.
    await editor.menu('Datei', 'Neu');
    await editor.idle();
    assert.equal(await editor.page.evaluate(() => document.getElementById('dialog-layer').hidden), true);
  });

  test('the recovery copy in the browser\'s storage is offered when the page opens again', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['gerettet := 42']);
    // The copy is written at most every few seconds, and when the page goes.
    await sleep(5500);
    await editor.reload();
    const offer = await editor.dialog();
    assert.match(offer.text, /^Es wurde ein nicht gespeichertes Dokument gefunden \(Stand: .*\)\. Wiederherstellen\?$/);
    await editor.answer('Ja');
    await editor.until(() => document.body.dataset.ready === 'true');
    assert.match(await pascal(editor), /gerettet := 42/);
    assert.equal(await editor.title(), 'Unbenannt* – Velmora');
    // Offered once: a page opened after this one finds this page's copy only when it is gone.
    const second = await EditorPage.open(browser, { declineRecovery: false });
    assert.equal(await second.page.evaluate(() => document.getElementById('dialog-layer').hidden), true);
  });
});

describe('languages', () => {
  test('English, once chosen under "Ansicht", speaks from the next start on: menus, dialogs, the run', async () => {
    const editor = await newEditor();
    assert.equal(await editor.shows('#menubar > .menu > button'), 'Datei');
    assert.equal(await editor.menu('Ansicht', 'English'), true);
    const told = await editor.dialog();
    assert.match(told.text, /The language changes when Velmora starts next/);
    await editor.answer('OK');
    await editor.reload();
    assert.equal(await editor.shows('#menubar > .menu > button'), 'File');
    assert.equal(await editor.page.evaluate(() => document.documentElement.lang), 'en');
    await editor.key('Insert');
    const prompt = await editor.dialog();
    assert.deepEqual(prompt.buttons, ['OK', 'Cancel']);
    await editor.typeIntoPrompt('writeln(1)');
    await editor.key('F9');
    await editor.until(() => /^The program has ended/.test(document.getElementById('run-status').textContent));
    await editor.menu('View', 'Deutsch');
    await editor.answer('OK');
    await editor.reload();
    assert.equal(await editor.shows('#menubar > .menu > button'), 'Datei');
  });
});

describe('exports and pictures', () => {
  test('"Exportieren" writes every language the export offers; the Python one runs as the diagram does', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['readln(n)', 'writeln(n * n)']);
    await editor.menu('Datei', 'Exportieren');
    const dialog = await editor.dialog();
    assert.deepEqual(dialog.fields, ['Unbenannt.pas']);
    const kinds = await editor.page.$$eval('.dialog select option', (o) => o.map((x) => x.textContent));
    assert.ok(kinds.includes('Python (*.py)'), kinds.join(', '));
    await editor.page.select('.dialog select', String(kinds.indexOf('Python (*.py)')));
    await editor.page.evaluate(() => document.querySelector('.dialog .buttons button').click());
    await editor.noDialog();
    const program = await editor.download('Unbenannt.py');
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-export-')), 'quadrat.py');
    fs.writeFileSync(file, program);
    assert.equal(execFileSync('python3', [file], { input: '12\n', encoding: 'utf8' }), '144\n');
    // The Pascal text, as the desktop's "Exportieren" writes it.
    await editor.menu('Datei', 'Exportieren');
    await editor.answer('Speichern');
    const pascalText = (await editor.download('Unbenannt.pas')).toString('latin1');
    assert.equal(pascalText, (await pascal(editor)).replace(/\n/g, '\n'));
  });

  test('"Als Bild speichern" gives a PNG a decoder reads and an SVG', async () => {
    const editor = await newEditor();
    await editor.click(...kEmptyProgram);
    await insertStatements(editor, ['bild := 1']);
    await editor.menu('Datei', 'Als Bild speichern …');
    await editor.answer('Speichern');
    await editor.answer('200 %');
    await editor.answer('mit Hilfslinien');  // asked in the flowchart view
    const png = await editor.download('Unbenannt.png');
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    const width = png.readUInt32BE(16);
    const height = png.readUInt32BE(20);
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-picture-')), 'bild.png');
    fs.writeFileSync(file, png);
    execFileSync('pngcheck', ['-q', file]);
    // Twice the size of the diagram: the window's scroll ranges at 100 %.
    const ranges = await editor.page.evaluate(() => {
      const s = Velmora.windows.get(0).spacer.style;
      return [parseInt(s.width, 10), parseInt(s.height, 10)];
    });
    assert.deepEqual([width, height], [2 * ranges[0], 2 * ranges[1]]);
    await editor.menu('Datei', 'Als Bild speichern …');
    await editor.dialog();
    await editor.page.select('.dialog select', '1');
    await editor.page.evaluate(() => document.querySelector('.dialog .buttons button').click());
    await editor.answer('100 %');
    await editor.answer('ohne Hilfslinien');
    const svg = (await editor.download('Unbenannt.svg')).toString('utf8');
    assert.match(svg, /<svg[^>]*>/);
    assert.match(svg, /bild := 1/);
  });
});

// The calls of one painting as velmora-cli trace writes them (cli/trace_canvas.h).
function traceLines(calls) {
  const hex = (c) => (c === 0xFF000005 ? 'window' : c.toString(16).toUpperCase().padStart(8, '0'));
  const pen = (p) => ` pen=${hex(p[0])}/${p[1]}/${p[2] ? 'dot' : 'solid'}`;
  const brush = (b) => ` brush=${b[1] ? hex(b[0]) : 'clear'}`;
  const escaped = (text) => text.replace(/[\\\r\n\t"\x00-\x1f]/g, (c) => {
    const named = { '\\': '\\\\', '\r': '\\r', '\n': '\\n', '\t': '\\t', '"': '\\"' }[c];
    return named || '\\x' + c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0');
  });
  return calls.map((c) => {
    const numbers = c.args.map((n) => ` ${n}`).join('');
    switch (c.op) {
      case 'MoveTo': return `MoveTo${numbers}`;
      case 'LineTo': return `LineTo${numbers}${pen(c.pen)}`;
      case 'TextOut': return `TextOut${numbers} "${escaped(c.text)}" font=${hex(c.font)}${brush(c.brush)}`;
      default: return `${c.op}${numbers}${pen(c.pen)}${brush(c.brush)}`;
    }
  });
}

describe('drawing', () => {
  test('the page paints random documents call for call as velmora-cli trace does', async (t) => {
    if (!kCli || !kCorpusTool) return t.skip('VELMORA_CLI and VELMORA_WRITE_CORPUS are not set');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-trace-'));
    execFileSync(kCorpusTool, [dir, String(kRandomDocuments)]);
    const editor = await newEditor();
    await editor.page.evaluate(() => Velmora.M._vm_test_fixed_metrics(1));
    const files = fs.readdirSync(dir).filter((n) => n.endsWith('.str')).sort();
    for (const name of files) {
      const bytes = fs.readFileSync(path.join(dir, name));
      await editor.page.evaluate(async (data) => {
        Velmora.M.FS.writeFile('/Geoeffnet/test.str', new Uint8Array(data));
        await Velmora.call('vm_load_file', ['string'], ['/Geoeffnet/test.str']);
      }, [...bytes]);
      // A document loaded over another is not modified, so nothing is asked.
      // Both views, with the classic symbols and with those after DIN.
      for (const [view, din] of [['flussdiagramm', false], ['struktogramm', false], ['struktogramm', true], ['flussdiagramm', true]]) {
        await editor.page.evaluate(async (v, d) => {
          await Velmora.call('vm_command', ['string'], [v === 'flussdiagramm' ? 'flowchart' : 'struktogramm']);
          if (Velmora.checked('din') !== d) await Velmora.call('vm_command', ['string'], ['din']);
        }, view, din);
        const calls = await editor.page.evaluate(async () => {
          // The trace paints a window with nothing selected (an empty program starts selected).
          Velmora.M._vm_test_select_nothing(0);
          const backEnd = Velmora.canvas(0);
          backEnd.recorder = [];
          Velmora.M._vm_test_paint_whole(0);
          const recorded = backEnd.recorder;
          backEnd.recorder = null;
          return recorded;
        });
        const expected = execFileSync(kCli, ['trace', path.join(dir, name), '--metrics', 'fixed', '--view', view, ...(din ? ['--din'] : [])],
          { encoding: 'utf8', maxBuffer: 1 << 28 }).split('\n').filter(Boolean);
        assert.deepEqual(traceLines(calls), expected, `${name} ${view}${din ? ' DIN' : ''}`);
      }
    }
    assert.deepEqual(editor.errors, []);
  });
});
