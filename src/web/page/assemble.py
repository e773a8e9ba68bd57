#!/usr/bin/env python3
"""Puts the page together: velmora.html with its style, its scripts and the compiled module
(which carries the WebAssembly inside it) in one file."""
import base64
import json
import pathlib
from xml.etree import ElementTree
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
# The manuals, the desktop's own ("Hilfe" → "Anleitung"), and the desktop's English texts by
# context and German text.
manuals = {lang: (here / f'../../../docs/manual/{lang}.md').read_text(encoding='utf-8')
           for lang in ('de', 'en') if (here / f'../../../docs/manual/{lang}.md').exists()}
translations = {}
ts = here / '../../../translations/velmora_en.ts'
if ts.exists():
    for context in ElementTree.parse(ts).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation is None or translation.get('type') in ('unfinished', 'obsolete'):
                continue
            translations.setdefault(name, {})[message.findtext('source')] = translation.text or ''
manual = manuals['de']
scripts = ('const kToolBarPictures = ' + json.dumps(pictures) + ';\n' +
           'const kManuals = ' + json.dumps(manuals).replace('</', '<\\/') + ';\n' +
           'const kTranslations = ' + json.dumps(translations).replace('</', '<\\/') + ';\n' + '\n'.join((here / name).read_text(encoding='utf-8')
                    for name in ('canvas_back_end.js', 'dialogs.js', 'editor_page.js')))
for text in (scripts, module):
    if '</script' in text.lower():
        sys.exit('a script holds "</script": it would end its element early')
page = page.replace('/*@STYLE@*/', style).replace('/*@SCRIPT@*/', scripts).replace('/*@MODULE@*/', module)
target.write_text(page, encoding='utf-8')
