#!/usr/bin/env python3
"""Puts the page together: velmora.html with its style, its scripts and the compiled module
(which carries the WebAssembly inside it) in one file."""
import base64
import json
import pathlib
import sys

here = pathlib.Path(__file__).parent
module = pathlib.Path(sys.argv[1]).read_text(encoding='utf-8')
target = pathlib.Path(sys.argv[2])

page = (here / 'velmora.html').read_text(encoding='utf-8')
style = (here / 'velmora.css').read_text(encoding='utf-8')
# The tool bar's pictures, the desktop's own.
pictures = {}
for svg in sorted((here / '../../ui/resources/toolbar').glob('*.svg')):
    pictures[svg.name] = 'data:image/svg+xml;base64,' + base64.b64encode(svg.read_bytes()).decode()
# The manual, the desktop's own ("Hilfe" → "Anleitung").
manual = (here / '../../../docs/manual/de.md').read_text(encoding='utf-8')
scripts = ('const kToolBarPictures = ' + json.dumps(pictures) + ';\n' +
           'const kManual = ' + json.dumps(manual).replace('</', '<\\/') + ';\n' + '\n'.join((here / name).read_text(encoding='utf-8')
                    for name in ('canvas_back_end.js', 'dialogs.js', 'editor_page.js')))
for text in (scripts, module):
    if '</script' in text.lower():
        sys.exit('a script holds "</script": it would end its element early')
page = page.replace('/*@STYLE@*/', style).replace('/*@SCRIPT@*/', scripts).replace('/*@MODULE@*/', module)
target.write_text(page, encoding='utf-8')
