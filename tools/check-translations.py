#!/usr/bin/env python3
"""Checks that every Korean text of the programs has its English translation.

The texts are written in Korean in the sources. A text that holds Hangul is shown to the user
and must go through Qt's translation: tr("..."), QCoreApplication::translate("Context", "...")
or, for a constant shown later, QT_TRANSLATE_NOOP("Context", "..."). Texts without Hangul stay
as they are in both languages and are not marked. This script fails when

  - a Korean string literal of the sources is not marked for translation;
  - lupdate finds a marked text that the catalogue lacks, or the catalogue keeps a text that
    the sources no longer have;
  - a translation is unfinished or empty, still holds Hangul, or differs from its source in
    its placeholders (%1, %2 ...) or its number of lines;
  - a marked text holds no Hangul (an English text that needs no translation);
  - an English text of a library whose refusals the main window shows has no entry in the
    window's catalogue of library texts (src/shell/library_texts.cpp).

With --update it brings the catalogue up to date with the sources instead (new texts come in
unfinished, texts gone from the sources go) and lists what is left to translate.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HANGUL = re.compile('[\u1100-\u11ff\u3131-\u318e\uac00-\ud7a3]')
PLACEHOLDER = re.compile(r'%(\d+)')
# Font family names are not texts the user reads.
NOT_TEXTS = {'돋움'}
SOURCE_SUFFIXES = ('.cpp', '.h')
LUPDATE_OPTIONS = ['-locations', 'none', '-source-language', 'ko', '-target-language', 'en', '-silent']

ESCAPES = {'n': '\n', 'r': '\r', 't': '\t', '"': '"', "'": "'", '\\': '\\', '0': '\0', '?': '?'}


def unescape(body):
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), body)


def tokens(text):
    """C++ source as ('code', text, line) and ('string', value, line), comments dropped."""
    out = []
    code = []
    i, line, n = 0, 1, len(text)

    def flush():
        if code:
            out.append(('code', ''.join(code), line))
            code.clear()

    while i < n:
        c = text[i]
        if text.startswith('//', i):
            end = text.find('\n', i)
            i = n if end < 0 else end
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            line += text.count('\n', i, end)
            code.append(' ')
            i = end
        elif c == 'R' and text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == '_')):
            open_end = text.index('(', i)
            delimiter = ')' + text[i + 2:open_end] + '"'
            end = text.index(delimiter, open_end)
            flush()
            out.append(('string', text[open_end + 1:end], line))
            line += text.count('\n', i, end)
            i = end + len(delimiter)
        elif c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            flush()
            out.append(('string', unescape(text[i + 1:j]), line))
            i = j + 1
        elif c == "'" and not (i and text[i - 1].isalnum()):  # a character, not a digit separator
            j = i + 1
            while text[j] != "'":
                j += 2 if text[j] == '\\' else 1
            code.append(text[i:j + 1])
            i = j + 1
        else:
            if c == '\n':
                line += 1
            code.append(c)
            i += 1
    flush()
    return out


def literal_groups(toks):
    """Adjacent string literals joined, each with the code tokens before it."""
    groups = []
    k = 0
    while k < len(toks):
        if toks[k][0] != 'string':
            k += 1
            continue
        start = k
        parts = []
        while k < len(toks) and (toks[k][0] == 'string' or (toks[k][1].strip() == '' and k + 1 < len(toks)
                                                             and toks[k + 1][0] == 'string')):
            if toks[k][0] == 'string':
                parts.append(toks[k][1])
            k += 1
        groups.append((start, ''.join(parts), toks[start][2], k))
    return groups


def is_marked(toks, start):
    before = toks[start - 1][1] if start >= 1 and toks[start - 1][0] == 'code' else ''
    # A prefix of the literal (u8"...", L"...") stands at the end of the code before it.
    before = re.sub(r'\b(u8|u|U|L)$', '', before)
    if re.search(r'\b(tr|QT_TR_NOOP)\s*\(\s*$', before):
        return True
    if re.fullmatch(r'\s*,\s*', before) and start >= 3 and toks[start - 2][0] == 'string':
        return bool(re.search(r'\b(translate|QT_TRANSLATE_NOOP)\s*\(\s*$', toks[start - 3][1]))
    return False


def unmarked_korean_texts(source_root):
    faults = []
    for folder, _, files in os.walk(source_root):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8') as f:
                toks = tokens(f.read())
            for start, value, line, _ in literal_groups(toks):
                if HANGUL.search(value) and value not in NOT_TEXTS and not is_marked(toks, start):
                    faults.append(f'{os.path.relpath(path, ROOT)}:{line}: not marked for translation: {value!r}')
    return faults


def message_text(element):
    """The text of a <source> or <translation>, with lupdate's <byte value="xd"/> for CR."""
    if element is None:
        return None
    text = element.text or ''
    for child in element:
        if child.tag == 'byte':
            text += chr(int(child.get('value').lstrip('x'), 16) if child.get('value').startswith('x')
                        else int(child.get('value')))
        text += child.tail or ''
    return text


def catalogue_faults(ts_path):
    faults = []
    root = ElementTree.parse(ts_path).getroot()
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message_text(message.find('source'))
            element = message.find('translation')
            translation = message_text(element)
            kind = element.get('type') if element is not None else None
            where = f'[{name}] {source!r}'
            if kind in ('vanished', 'obsolete'):
                faults.append(f'{where}: no longer in the sources; remove it from the catalogue')
                continue
            if not HANGUL.search(source):
                faults.append(f'{where}: holds no Hangul; texts written in English stay unmarked')
            if kind == 'unfinished' or not translation:
                faults.append(f'{where}: has no finished English translation')
                continue
            if HANGUL.search(translation):
                faults.append(f'{where}: the translation {translation!r} still holds Hangul')
            if sorted(set(PLACEHOLDER.findall(source))) != sorted(set(PLACEHOLDER.findall(translation))):
                faults.append(f'{where}: the translation {translation!r} has other placeholders')
            if source.count('\n') != translation.count('\n'):
                faults.append(f'{where}: the translation {translation!r} has another number of lines')
    return faults


# The libraries whose refusals the main window shows, and what of them it never shows (the
# command line's own texts). Their English texts reach the window through the catalogue
# shell/library_texts.cpp, which must cover each of them.
LIBRARY_FOLDERS = ('base', 'archive', 'map', 'pictures', 'assign', 'tileset')
NOT_SHOWN_BY_WINDOW = ('base/ui_language.cpp', 'tileset/import/', 'tileset/data_folders.cpp', 'tileset/demo_data.cpp',
                       'tileset/game_file_source.cpp')
LIBRARY_CATALOGUE = os.path.join('shell', 'library_texts.cpp')
WORD = re.compile(r'[A-Za-z]{2,}')


def is_sentence(text):
    """An English text a user reads: three words or more, one of them lower-case (names of
    formats and programs, file names and patterns are not)."""
    words = WORD.findall(text)
    return (len(words) >= 3 and ' ' in text.strip() and any(w[0].islower() for w in words)
            and not HANGUL.search(text) and not text.startswith('^'))


def library_literals(source_root):
    found = []
    for folder in LIBRARY_FOLDERS:
        for where, _, files in os.walk(os.path.join(source_root, folder)):
            for name in sorted(files):
                path = os.path.join(where, name)
                relative = os.path.relpath(path, source_root).replace(os.sep, '/')
                if not name.endswith(SOURCE_SUFFIXES) or relative.startswith(NOT_SHOWN_BY_WINDOW):
                    continue
                with open(path, encoding='utf-8') as f:
                    toks = tokens(f.read())
                for start, value, line, _ in literal_groups(toks):
                    before = toks[start - 1][1] if start >= 1 and toks[start - 1][0] == 'code' else ''
                    if re.search(r'\bQStringLiteral\s*\(\s*$', before) and is_sentence(value):
                        found.append((relative, line, value))
    return found


def catalogue_patterns(path):
    """The English texts of the window's catalogue, as the window matches them: most fixed
    text first, each placeholder a capture."""
    with open(path, encoding='utf-8') as f:
        toks = tokens(f.read())
    patterns = []
    for start, value, _, end in literal_groups(toks):
        # The code after the last of the joined literals.
        after = toks[end][1] if end < len(toks) and toks[end][0] == 'code' else ''
        if HANGUL.search(value) or not re.match(r'\s*,\s*(QT_TRANSLATE_NOOP\s*\(|nullptr\s*\})', after):
            continue
        expression, seen, at, fixed = '', [], 0, 0
        for m in PLACEHOLDER.finditer(value):
            adjacent = at > 0 and m.start() == at
            expression += re.escape(value[at:m.start()])
            fixed += m.start() - at
            number = m.group(1)
            if adjacent:  # "%4%5" is one text, as the window reads it
                at = m.end()
                continue
            expression += f'(?P={"p" + number})' if number in seen else f'(?P<p{number}>.+?)'
            seen.append(number)
            at = m.end()
        expression += re.escape(value[at:])
        fixed += len(value) - at
        patterns.append((fixed, value, re.compile(expression, re.DOTALL)))
    patterns.sort(key=lambda p: -p[0])
    return patterns


def covered(text, patterns, depth=0):
    """Whether the window shows the text in its language: a fragment of an entry, or matched
    whole by one whose every placeholder stands for a placeholder or for a covered text."""
    if any(text in english for _, english, _ in patterns):
        return True
    if depth > 4:
        return False
    for _, _, expression in patterns:
        m = expression.fullmatch(text)
        if m:
            return all(not WORD.search(PLACEHOLDER.sub('', part)) or covered(part, patterns, depth + 1)
                       for part in m.groupdict().values())
    return False


def library_faults(source_root):
    path = os.path.join(source_root, LIBRARY_CATALOGUE)
    if not os.path.exists(path):
        return []
    patterns = catalogue_patterns(path)
    return [f'src/{where}:{line}: the window shows this library text untranslated; give it an entry in '
            f'src/{LIBRARY_CATALOGUE}: {value!r}'
            for where, line, value in library_literals(source_root) if not covered(value, patterns)]


def run_lupdate(lupdate, source_root, ts_path, extra=()):
    subprocess.run([lupdate, *LUPDATE_OPTIONS, *extra, source_root, '-ts', ts_path], check=True,
                   stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--lupdate', default=shutil.which('lupdate') or '/usr/lib/qt6/bin/lupdate')
    parser.add_argument('--sources', default=os.path.join(ROOT, 'src'))
    parser.add_argument('--ts', default=os.path.join(ROOT, 'translations', 'quorvel_en.ts'))
    parser.add_argument('--update', action='store_true', help='update the catalogue from the sources')
    args = parser.parse_args()

    faults = unmarked_korean_texts(args.sources) + library_faults(args.sources)
    if args.update:
        run_lupdate(args.lupdate, args.sources, args.ts, ['-no-obsolete'])
        faults += catalogue_faults(args.ts)
    else:
        with tempfile.TemporaryDirectory() as scratch:
            copy = os.path.join(scratch, os.path.basename(args.ts))
            shutil.copyfile(args.ts, copy)
            # lupdate marks new texts unfinished and texts gone from the sources vanished.
            run_lupdate(args.lupdate, args.sources, copy)
            faults += catalogue_faults(copy)
    for fault in faults:
        print(fault)
    if args.update:
        print(f'{len(faults)} texts left to mend in {os.path.relpath(args.ts, ROOT)}' if faults
              else 'the catalogue is complete')
        return 0
    if faults:
        print(f'FAIL: {len(faults)} faults; run tools/check-translations.py --update, then translate '
              f'what it lists in {os.path.relpath(args.ts, ROOT)}')
        return 1
    print('every Korean text has its English translation')
    return 0


if __name__ == '__main__':
    sys.exit(main())
