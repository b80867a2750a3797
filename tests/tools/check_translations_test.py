#!/usr/bin/env python3
"""The translation check on small trees: each fault it exists for is reported, a complete
catalogue passes, and --update brings a catalogue up to date. Argument: the lupdate program."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools" / "check-translations.py"
LUPDATE = "lupdate"

SOURCE = '''#include <QCoreApplication>
#include <QObject>
class TWindow : public QObject {
    Q_OBJECT
    void Show();
};
// 주석은 텍스트가 아닙니다
void TWindow::Show()
{
    tr("지형선택");
    tr("줄 %1\\r\\n다음 줄");
    QCoreApplication::translate("Messages", "맵 열기..."
                                            " 두 조각");
    const char *font = "돋움";
    const QString english = QStringLiteral("Download");
}
'''


def message(context, source, translation, kind=None):
    attribute = f' type="{kind}"' if kind else ''
    source = source.replace("\r", '<byte value="xd"/>')
    translation = translation.replace("\r", '<byte value="xd"/>')
    return (f"<context><name>{context}</name><message><source>{source}</source>"
            f"<translation{attribute}>{translation}</translation></message></context>\n")


COMPLETE = [
    ("TWindow", "지형선택", "Select terrain"),
    ("TWindow", "줄 %1\r\n다음 줄", "Line %1\r\nnext line"),
    ("Messages", "맵 열기... 두 조각", "Open map... two pieces"),
]


def catalogue(entries):
    body = "".join(message(*entry) for entry in entries)
    return f'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="en" sourcelanguage="ko">\n{body}</TS>\n'


# A library the window shows the refusals of, and the window's catalogue of their texts.
LIBRARY = '''void Refuse(int n)
{
    throw CommandError(QStringLiteral("Cannot open the map \\"%1\\": %2").arg(n).arg(QStringLiteral("it is cut short")));
    const QString format = QStringLiteral("Paint Shop Pro");
}
'''
LIBRARY_CATALOGUE = '''const Entry kEntries[] = {
    {"Cannot open the map \\"%1\\": %2", QT_TRANSLATE_NOOP("LibraryTexts", "맵 \\"%1\\"을 열 수 없습니다: %2")},
    {"it is cut short", QT_TRANSLATE_NOOP("LibraryTexts", "잘렸습니다")},
};
'''
LIBRARY_ENTRIES = [("LibraryTexts", '맵 "%1"을 열 수 없습니다: %2', 'Cannot open the map "%1": %2'),
                   ("LibraryTexts", "잘렸습니다", "it is cut short")]


def run_on(source, entries, *extra, files=None):
    with tempfile.TemporaryDirectory() as root:
        (Path(root) / "src").mkdir()
        (Path(root) / "src" / "window.cpp").write_text(source, encoding="utf-8")
        for name, text in (files or {}).items():
            (Path(root) / "src" / name).parent.mkdir(parents=True, exist_ok=True)
            (Path(root) / "src" / name).write_text(text, encoding="utf-8")
        ts = Path(root) / "en.ts"
        ts.write_text(catalogue(entries), encoding="utf-8")
        done = subprocess.run([sys.executable, str(SCRIPT), "--lupdate", LUPDATE, "--sources", str(Path(root) / "src"),
                               "--ts", str(ts), *extra], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr, ts.read_text(encoding="utf-8")


class CheckTranslationsTest(unittest.TestCase):
    def test_a_complete_catalogue_passes(self):
        code, out, _ = run_on(SOURCE, COMPLETE)
        self.assertEqual(code, 0, out)

    def test_each_fault_is_reported(self):
        cases = {
            "unmarked Korean text": (SOURCE.replace('tr("지형선택")', 'QStringLiteral("지형선택")'), COMPLETE,
                                     "window.cpp:10: not marked for translation: '지형선택'"),
            "unmarked piece after a marked call": (SOURCE.replace('english = QStringLiteral("Download")',
                                                                  'english = tr("지형선택") + QStringLiteral("개")'),
                                                   COMPLETE, "not marked for translation: '개'"),
            "new text": (SOURCE.replace("tr(\"지형선택\");", "tr(\"지형선택\");\n    tr(\"새 텍스트\");"), COMPLETE,
                         "[TWindow] '새 텍스트': has no finished English translation"),
            "text gone from the sources": (SOURCE, COMPLETE + [("TWindow", "옛 텍스트", "Old text")],
                                           "[TWindow] '옛 텍스트': no longer in the sources"),
            "unfinished": (SOURCE, [COMPLETE[0] + ("unfinished",)] + COMPLETE[1:],
                           "[TWindow] '지형선택': has no finished English translation"),
            "empty": (SOURCE, [("TWindow", "지형선택", "")] + COMPLETE[1:],
                      "[TWindow] '지형선택': has no finished English translation"),
            "Hangul left": (SOURCE, [("TWindow", "지형선택", "지형 terrain")] + COMPLETE[1:], "still holds Hangul"),
            "placeholder lost": (SOURCE, COMPLETE[:1] + [("TWindow", "줄 %1\r\n다음 줄", "Line\r\nnext line")] + COMPLETE[2:],
                                 "has other placeholders"),
            "line lost": (SOURCE, COMPLETE[:1] + [("TWindow", "줄 %1\r\n다음 줄", "Line %1, next line")] + COMPLETE[2:],
                          "has another number of lines"),
            "English text marked": (SOURCE.replace('QStringLiteral("Download")', 'tr("Download")'),
                                    COMPLETE + [("TWindow", "Download", "Download")], "holds no Hangul"),
        }
        for name, (source, entries, expected) in cases.items():
            with self.subTest(name):
                code, out, _ = run_on(source, entries)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_library_texts_the_window_shows_need_a_catalogue_entry(self):
        files = {"map/refusals.cpp": LIBRARY, "shell/library_texts.cpp": LIBRARY_CATALOGUE}
        code, out, _ = run_on(SOURCE, COMPLETE + LIBRARY_ENTRIES, files=files)
        self.assertEqual(code, 0, out)
        cases = {
            "a new refusal": (dict(files, **{"map/more.cpp": 'QStringLiteral("the map holds no terrain")'}),
                              "src/map/more.cpp:1: the window shows this library text untranslated"),
            "a reason inside a refusal": (dict(files, **{"map/refusals.cpp": LIBRARY.replace("is cut short", "is too long")}),
                                          "'it is too long'"),
            "a folder of its own": (dict(files, **{"archive/handles.cpp": 'QStringLiteral("the archive is locked now")'}),
                                    "'the archive is locked now'"),
        }
        for name, (tree, expected) in cases.items():
            with self.subTest(name):
                code, out, _ = run_on(SOURCE, COMPLETE + LIBRARY_ENTRIES, files=tree)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
        # A catalogue entry whose English text is split over several literals is read whole.
        split = LIBRARY_CATALOGUE.replace('{"Cannot open the map \\"%1\\": %2",',
                                          '{"Cannot open the map "\n     "\\"%1\\": %2",')
        self.assertNotEqual(split, LIBRARY_CATALOGUE)
        code, out, _ = run_on(SOURCE, COMPLETE + LIBRARY_ENTRIES, files=dict(files, **{"shell/library_texts.cpp": split}))
        self.assertEqual(code, 0, out)
        # The command line's own texts are not the window's.
        code, out, _ = run_on(SOURCE, COMPLETE + LIBRARY_ENTRIES,
                              files=dict(files, **{"tileset/import/notes.cpp": 'QStringLiteral("import writes these files")'}))
        self.assertEqual(code, 0, out)

    def test_update_takes_new_texts_in_and_drops_gone_ones(self):
        source = SOURCE.replace("tr(\"지형선택\");", "tr(\"새 텍스트\");")
        code, out, ts = run_on(source, COMPLETE, "--update")
        self.assertEqual(code, 0, out)
        self.assertIn("[TWindow] '새 텍스트': has no finished English translation", out)
        self.assertIn("새 텍스트", ts)
        self.assertNotIn("지형선택", ts)
        self.assertIn("<translation>Open map... two pieces</translation>", ts)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        LUPDATE = sys.argv.pop(1)
    unittest.main()
