/*
 * Turns the words after the program's name into one command run and an exit code. RunCli parses
 * the options that stand before the command's name, finds the command, lets its declare function
 * fill a CommandLine, has that object parse the remaining words, sets quiet mode and calls the run
 * function, which reads its values back from the same object. Declaring must come before parsing
 * and parsing before reading, since all three go through one QCommandLineParser. Misuse of a
 * command travels as UsageError and failed work as CommandError; RunCli catches both, prints them
 * and returns 2 or 1.
 */
#include "cli/command_line.h"

#include "base/program_version.h"
#include "cli/quiet_mode.h"
#include "tileset/data_folders.h"
#include "tileset/tileset_files.h"

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

namespace {

const QString kProgram = QStringLiteral("quorvel-cli");

QCommandLineOption HelpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("show this help"));
}

// Declared both in RunCli's parser and in the command's own, so "-q convert" and "convert -q" both
// work; RunCli ORs the two.
QCommandLineOption QuietOption()
{
    return QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")},
                              QStringLiteral("print only errors and the data asked for, no warnings or reports"));
}

QString Spelled(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "-h, --help" or "--picture FILE".
QString OptionLabel(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << Spelled(name);
    QString label = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        label += QLatin1Char(' ') + option.valueName();
    return label;
}

// Help fits a terminal of 80 columns.
constexpr qsizetype kHelpWidth = 80;

// Words wrapped at the help's width, each line after the first indented by indent spaces.
QString Wrapped(const QString &text, qsizetype indent = 0)
{
    QString wrapped, line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A line that holds nothing but its indent counts as empty, so its first word gets no
        // space before it, and a word wider than the help stands on a line of its own. A line of
        // 74 characters takes a word of 5 (74 + 1 + 5 = 80) but not one of 6.
        if (!line.trimmed().isEmpty() && line.size() + 1 + word.size() > kHelpWidth) {
            wrapped += line + QLatin1Char('\n');
            line = QString(indent, QLatin1Char(' '));
        } else if (!line.trimmed().isEmpty()) {
            line += QLatin1Char(' ');
        }
        line += word;
    }
    return wrapped + line + QLatin1Char('\n');
}

// Rows of a name column and a description, the descriptions lined up and wrapped at the help's
// width; a name too long for the column puts its description on the next line.
QString Table(const QList<std::pair<QString, QString>> &rows)
{
    qsizetype width = 0;
    for (const auto &[name, description] : rows)
        width = std::max(width, name.size());
    // The cap keeps one long label from squeezing the descriptions. At the full 22 the indent is 2
    // + 22 + 2 = 26, which leaves 80 - 26 = 54 columns for them.
    width = std::min<qsizetype>(width, 22);
    const qsizetype indent = 2 + width + 2, room = kHelpWidth - indent;
    QString text;
    for (const auto &[name, description] : rows) {
        QString line = QStringLiteral("  ") + name.leftJustified(width + 2);
        if (name.size() > width) {
            text += QStringLiteral("  ") + name + QLatin1Char('\n');
            line = QString(indent, QLatin1Char(' '));
        }
        qsizetype used = 0;
        for (const QString &word : description.split(QLatin1Char(' '))) {
            if (used > 0 && used + 1 + word.size() > room) {
                text += line + QLatin1Char('\n');
                line = QString(indent, QLatin1Char(' '));
                used = 0;
            } else if (used > 0) {
                line += QLatin1Char(' ');
                ++used;
            }
            line += word;
            used += word.size();
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

// The option name inside a word as typed: "--sed=3" gives "sed".
QString NameInWord(const QString &word)
{
    QString name = word;
    // All leading dashes go, so a lone "-" gives an empty name, which matches no declared option.
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name.section(QLatin1Char('='), 0, 0);
}

// The word that gave the unknown option name, as typed (without a value after "=").
QString TypedOption(const QStringList &words, const QString &name)
{
    for (const QString &word : words) {
        if (word == QLatin1String("--"))
            break;
        if (word.startsWith(QLatin1Char('-')) && NameInWord(word) == name)
            return word.section(QLatin1Char('='), 0, 0);
    }
    return Spelled(name);
}

// Levenshtein distance, letter case ignored: the fewest insertions, deletions and replacements
// that turn a into b. "sed" to "seed" is 1. A single row of the table is kept and overwritten for
// each letter of a; it starts as 0, 1, 2 ..., the cost of building the start of b from nothing.
int EditDistance(const QString &a, const QString &b)
{
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // Read before this cell is overwritten: the old value is the base of a deletion here
            // and the diagonal of the next column.
            const int above = row[size_t(j)];
            const int replace = diagonal + (a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1);
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, replace});
            diagonal = above;
        }
    }
    return row.back();
}

QString Suggestion(const std::optional<QString> &closest)
{
    return closest ? QStringLiteral(" (did you mean %1?)").arg(*closest) : QString();
}

QString CommandList(std::span<const CliCommand *const> commands)
{
    QList<std::pair<QString, QString>> rows;
    for (const CliCommand *command : commands)
        rows.append({QLatin1String(command->name), QLatin1String(command->summary)});
    return Table(rows);
}

QString TopUsage()
{
    return QStringLiteral("Usage: %1 COMMAND [options] [arguments]\n").arg(kProgram);
}

QString TopHelp(std::span<const CliCommand *const> commands)
{
    return TopUsage() + QLatin1Char('\n')
           + Wrapped(QStringLiteral("Quorvel without its window: writes a picture's colours into a StarCraft map's terrain and "
                                    "works with the tileset data files."))
           + QStringLiteral("\nCommands:\n") + CommandList(commands) + QStringLiteral("\nOptions:\n")
           + Table({{QStringLiteral("-h, --help"), QStringLiteral("show this help; \"COMMAND --help\" shows a command's own")},
                    {QStringLiteral("-q, --quiet"), QuietOption().description()},
                    {QStringLiteral("-v, --version"), QStringLiteral("show the version")}})
           + QStringLiteral("\nExit status: 0 done, 1 failed, 2 wrong use (then nothing is written).\n\n") + DataFolderHelp();
}

void PrintUsageError(QTextStream &err, const QString &who, const QString &message, const QString &usage,
                     const QString &helpCommand)
{
    err << who << ": " << message << '\n' << "Usage: " << usage << '\n' << "Run \"" << helpCommand << "\" for more.\n";
}

} // namespace

CommandLine::CommandLine(const QString &command, const QString &summary) : m_command(command), m_summary(summary)
{
    // "-seed 3" reads as "--seed 3"; one-letter options keep their single dash.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Must be the first option added: helpText takes the first entry of m_options for --help, and
    // usage subtracts one for it.
    addOption(HelpOption());
    m_parser.addOption(QuietOption()); // every command's; listed once, in the program's help
}

// QCommandLineParser does not hand its options back, so a copy is kept for the usage line, the
// help and the checks. The help lists them in the order of these calls, --help apart.
void CommandLine::addOption(const QCommandLineOption &option)
{
    m_parser.addOption(option);
    m_options.append(option);
}

void CommandLine::addRequiredOption(const QCommandLineOption &option)
{
    addOption(option);
    m_required << option.names().constLast();
}

void CommandLine::addArgument(const QString &name, const QString &description, Count count)
{
    m_arguments.append({name, description, count});
}

void CommandLine::addDataFolderOption()
{
    addOption(QCommandLineOption(QStringLiteral("data"), QStringLiteral("read the tileset data from DIR (see below)"),
                                 QStringLiteral("DIR")));
    addDataFolderHelp();
}

void CommandLine::addDataFolderHelp()
{
    m_dataFolderHelp = true;
}

// The pointer leads into m_options, so it holds only until another option is added. It is null
// when no entry there carries the name.
const QCommandLineOption *CommandLine::declared(const QString &name) const
{
    for (const QCommandLineOption &option : m_options)
        if (option.names().contains(name))
            return &option;
    return nullptr;
}

// Refuses in a fixed order: what the parser itself rejects, then bad values, missing required
// options, and last the number of arguments. Only the first problem found is reported.
void CommandLine::parse(const QStringList &words)
{
    if (!m_parser.parse(QStringList{kProgram} + words)) {
        if (!m_parser.unknownOptionNames().isEmpty())
            refuseUnknownOption(words);
        throw UsageError(m_parser.errorText());
    }
    // With --help among the words the remaining checks are skipped, so "convert --help" works
    // without --picture, --map and --out.
    if (helpAsked())
        return;
    checkValues();
    for (const QString &name : m_required)
        required(name);
    checkArguments();
}

// Names the first unknown option alone. One-letter names are no candidates: "-x" is one
// replacement away from "-h", within ClosestName's limit, so "-h" would be suggested for any wrong
// letter.
void CommandLine::refuseUnknownOption(const QStringList &words) const
{
    const QString name = m_parser.unknownOptionNames().first();
    QStringList known;
    for (const QCommandLineOption &option : m_options)
        for (const QString &optionName : option.names())
            if (optionName.size() > 1)
                known << Spelled(optionName);
    throw UsageError(
        QStringLiteral("unknown option %1%2").arg(TypedOption(words, name), Suggestion(ClosestName(Spelled(name), known))));
}

// QCommandLineParser takes the word after an option as its value even when that word is the
// next option: "--picture --map m.scm" would read a picture called "--map".
void CommandLine::checkValues() const
{
    for (const QCommandLineOption &option : m_options) {
        if (option.valueName().isEmpty())
            continue;
        // An option given twice keeps both values, so all are checked. A leading dash alone is no
        // reason to refuse: "-5" passes unless an option "5" is declared, and so does a lone "-".
        for (const QString &value : m_parser.values(option.names().constLast())) {
            if (value.isEmpty())
                throw UsageError(QStringLiteral("%1 needs a value %2, not an empty word")
                                     .arg(Spelled(option.names().constLast()), option.valueName()));
            if (value.startsWith(QLatin1Char('-')) && declared(NameInWord(value)))
                throw UsageError(QStringLiteral("%1 needs a value %2, but the next word is the option %3")
                                     .arg(Spelled(option.names().constLast()), option.valueName(), value));
        }
    }
}

void CommandLine::checkArguments() const
{
    const QStringList words = m_parser.positionalArguments();
    // least counts the arguments that must be there; most is the upper limit, or -1 once a
    // OneOrMore argument removes it. A single One gives 1 and 1, a single OneOrMore 1 and -1, no
    // arguments at all 0 and 0.
    qsizetype least = 0, most = 0;
    for (const Argument &argument : m_arguments) {
        least += argument.count == Optional ? 0 : 1;
        most = argument.count == OneOrMore || most < 0 ? -1 : most + 1;
    }
    if (most >= 0 && words.size() > most) {
        const QString stray = words.at(most);
        if (m_arguments.isEmpty())
            throw UsageError(QStringLiteral("%1 takes options only; unexpected argument \"%2\"").arg(m_command, stray));
        throw UsageError(
            QStringLiteral("unexpected argument \"%1\" after %2").arg(stray, words.mid(0, most).join(QLatin1Char(' '))));
    }
    if (words.size() < least) {
        // Words are dealt in order to the arguments that need one, and the first that gets none is
        // named. With two needed and one word typed, given is 1 at the first argument and 0 at the
        // second, which is reported as missing.
        qsizetype given = words.size();
        for (const Argument &argument : m_arguments) {
            if (argument.count == Optional)
                continue;
            if (given-- <= 0)
                throw UsageError(QStringLiteral("missing %1: %2").arg(argument.name, argument.description));
        }
    }
}

bool CommandLine::helpAsked() const
{
    return m_parser.isSet(QStringLiteral("help"));
}

QString CommandLine::usage() const
{
    QString text = kProgram + QLatin1Char(' ') + m_command;
    for (const QString &name : m_required)
        text += QLatin1Char(' ') + OptionLabel(*declared(name));
    // The 1 stands for --help. A command that declares nothing beyond it and its required options,
    // such as inspect, shows no [options].
    if (m_options.size() > 1 + m_required.size())
        text += QStringLiteral(" [options]");
    for (const Argument &argument : m_arguments) {
        if (argument.count == Optional)
            text += QStringLiteral(" [%1]").arg(argument.name);
        else if (argument.count == OneOrMore)
            text += QStringLiteral(" %1...").arg(argument.name);
        else
            text += QLatin1Char(' ') + argument.name;
    }
    return text;
}

QString CommandLine::helpText() const
{
    // 7 is the length of "Usage: ", so wrapped usage lines align below the program's name. The
    // summary, written for the command list, is made a sentence with a capital and a full stop.
    QString text = Wrapped(QStringLiteral("Usage: ") + usage(), 7) + QLatin1Char('\n')
                   + Wrapped(m_summary.left(1).toUpper() + m_summary.mid(1) + QLatin1Char('.'));
    if (!m_arguments.isEmpty()) {
        QList<std::pair<QString, QString>> rows;
        for (const Argument &argument : m_arguments)
            rows.append({argument.name, argument.description});
        text += QStringLiteral("\nArguments:\n") + Table(rows);
    }
    // The command's own options first, --help (declared first) last.
    QList<std::pair<QString, QString>> rows;
    for (const QCommandLineOption &option : m_options.mid(1))
        rows.append({OptionLabel(option), option.description()});
    rows.append({OptionLabel(m_options.first()), m_options.first().description()});
    text += QStringLiteral("\nOptions:\n") + Table(rows);
    if (m_dataFolderHelp)
        text += QLatin1Char('\n') + DataFolderHelp();
    return text;
}

// The name must be a declared one; QCommandLineParser logs a warning about any other and answers
// false.
bool CommandLine::isSet(const QString &name) const
{
    return m_parser.isSet(name);
}

// Nothing means that the option was not given. When it was given more than once, the parser
// returns the last value.
std::optional<QString> CommandLine::value(const QString &name) const
{
    if (!m_parser.isSet(name))
        return std::nullopt;
    return m_parser.value(name);
}

QString CommandLine::value(const QString &name, const QString &fallback) const
{
    return value(name).value_or(fallback);
}

// Serves two callers: parse uses it to enforce the required options, and run functions use it to
// read them. A UsageError from either place reaches the same handler in RunCli and exits 2.
QString CommandLine::required(const QString &name) const
{
    if (const std::optional<QString> given = value(name))
        return *given;
    const QCommandLineOption *option = declared(name);
    const QString label = option ? OptionLabel(*option) : Spelled(name);
    throw UsageError(QStringLiteral("%1 needs %2: %3").arg(m_command, label, option ? option->description() : QString()));
}

QStringList CommandLine::arguments() const
{
    return m_parser.positionalArguments();
}

QString CommandLine::argument(int index) const
{
    // An index past the last word gives an empty string, not an error.
    return m_parser.positionalArguments().value(index);
}

QString CommandLine::dataFolder() const
{
    return WithTrailingSeparator(value(QStringLiteral("data"), DefaultDataFolder(DataUse::Read)));
}

// Keeps the nearest candidate that lies within its own limit. On a tie the earlier one stays,
// because only a smaller distance replaces it.
std::optional<QString> ClosestName(const QString &word, const QStringList &candidates)
{
    std::optional<QString> best;
    int bestDistance = 0;
    for (const QString &candidate : candidates) {
        // A candidate that starts with the word counts as distance 1, so "conv" finds "convert"
        // although three letters are missing.
        const int distance = candidate.startsWith(word, Qt::CaseInsensitive) ? 1 : EditDistance(word, candidate);
        // The limit is a third of the candidate's length, but at least 1 and at most 3. "nearest"
        // has 7 letters and allows 2, so "nerest", one letter short, is accepted.
        if (distance <= std::max<qsizetype>(1, std::min<qsizetype>(3, candidate.size() / 3))
            && (!best || distance < bestDistance)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// ran is left untouched when no command is found, so the caller sets it to null first. Neither
// stream is flushed here.
int RunCli(const QStringList &words, std::span<const CliCommand *const> commands, QTextStream &out, QTextStream &err,
           const CliCommand **ran)
{
    QCommandLineParser top;
    top.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Everything from the command's name on belongs to the command.
    top.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    top.addOption(HelpOption());
    top.addOption(QuietOption());
    top.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("show the version")));
    const bool parsed = top.parse(QStringList{kProgram} + words);
    const auto refuse = [&](const QString &message) {
        err << kProgram << ": " << message << '\n'
            << TopUsage() << "\nCommands:\n"
            << CommandList(commands) << "Run \"" << kProgram << " --help\" for more.\n";
        return 2;
    };
    if (!parsed) {
        // An unknown option at this level stood before the command's name, as in "--map a.scm
        // convert", hence the hint about the order.
        const QStringList unknown = top.unknownOptionNames();
        return refuse(unknown.isEmpty() ? top.errorText()
                                        : QStringLiteral("unknown option %1 (options of a command go after its name)")
                                              .arg(TypedOption(words, unknown.first())));
    }
    QStringList rest = top.positionalArguments();
    // "help" is treated as a word of its own before the commands are searched: alone it shows the
    // program's help, and "help convert" becomes "convert --help" below.
    const bool helpWord = !rest.isEmpty() && rest.first() == QLatin1String("help");
    if (top.isSet(QStringLiteral("version"))) {
        out << kProgram << ' ' << ProgramVersion() << '\n';
        return 0;
    }
    if (top.isSet(QStringLiteral("help")) || (helpWord && rest.size() == 1)) {
        out << TopHelp(commands);
        return 0;
    }
    if (rest.isEmpty())
        return refuse(QStringLiteral("no command given"));
    if (helpWord)
        rest = {rest.at(1), QStringLiteral("--help")};

    const QString name = rest.takeFirst();
    // Filled as the loop runs, so it is complete only when no command matched, which is the one
    // case that reads it.
    QStringList names;
    for (const CliCommand *command : commands) {
        names << QLatin1String(command->name);
        if (name != QLatin1String(command->name))
            continue;
        // Set before parsing, so it also names a command whose words are then refused or whose
        // work fails.
        if (ran)
            *ran = command;
        CommandLine line(name, QLatin1String(command->summary));
        command->declare(line);
        const QString who = kProgram + QLatin1Char(' ') + name;
        // The order of the handlers matters: UsageError derives from CommandError and would
        // otherwise exit 1 without the usage, and std::exception would swallow std::bad_alloc with
        // its clearer message.
        try {
            line.parse(rest);
            // After parse, because isSet can answer only then, and before run, whose code asks
            // Quiet().
            SetQuiet(top.isSet(QStringLiteral("quiet")) || line.isSet(QStringLiteral("quiet")));
            if (line.helpAsked()) {
                out << line.helpText();
                return 0;
            }
            return command->run(line);
        } catch (const UsageError &error) {
            PrintUsageError(err, who, error.message(), line.usage(), who + QStringLiteral(" --help"));
            return 2;
        } catch (const CommandError &error) {
            err << who << ": " << error.message() << '\n';
            return 1;
        } catch (const std::bad_alloc &) {
            // A file that asks for more memory than there is: the command fails, the process lives.
            err << who << ": not enough memory for this work; close other programs or use a smaller file\n";
            return 1;
        } catch (const std::exception &error) {
            err << who << ": failed: " << QString::fromLocal8Bit(error.what()) << '\n';
            return 1;
        }
    }
    return refuse(QStringLiteral("unknown command \"%1\"%2").arg(name, Suggestion(ClosestName(name, names))));
}
