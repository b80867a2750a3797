#include "assign/assignment_file.h"

#include "shell/command_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

QByteArray AssignmentFileText(const QVector<AssignmentRow> &rows)
{
    QByteArray text;
    for (const AssignmentRow &row : rows)
        text += (ColorCodeText(row.color) + QLatin1Char(',') + row.tileText).toUtf8() + "\r\n";
    return text;
}

QVector<AssignmentRow> ParseAssignmentText(const QByteArray &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    static const QRegularExpression rowForm(QStringLiteral("^([0-9A-Fa-f]{6}),([+-]?[0-9]+)$"));
    QVector<AssignmentRow> rows;
    const QStringList lines = QString::fromUtf8(text).split(lineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QRegularExpressionMatch match = rowForm.match(lines[i]);
        bool ok = false;
        const int tile = match.hasMatch() ? match.captured(2).toInt(&ok) : 0;
        if (!ok)
            throw CommandError(QStringLiteral("Assignment line %1 is not \"RRGGBB,tile\": \"%2\"").arg(i + 1).arg(lines[i]));
        rows.append(AssignmentRow{ReadColorCode(match.captured(1)), QString::number(tile), 0});
    }
    return rows;
}

QVector<AssignmentRow> ReadAssignmentFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError(QStringLiteral("Cannot read the assignment file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    try {
        return ParseAssignmentText(file.readAll());
    } catch (const CommandError &error) {
        throw CommandError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error.message()));
    }
}

void WriteAssignmentFile(const QString &path, const QVector<AssignmentRow> &rows)
{
    QSaveFile file(path);
    const QByteArray text = AssignmentFileText(rows);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw CommandError(QStringLiteral("Cannot write the assignment file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}
