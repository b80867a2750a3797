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


def run_on(source, entries, *extra):
    with tempfile.TemporaryDirectory() as root:
        (Path(root) / "src").mkdir()
        (Path(root) / "src" / "window.cpp").write_text(source, encoding="utf-8")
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
