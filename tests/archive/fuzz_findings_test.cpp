// The inputs on which the fuzzing of the archive layer once found a fault in StormLib (a heap
// overflow, an assertion, a null handle, a forged size of gigabytes): each goes through the
// fuzz target's own road again (open, read the scenario and the listfile, save into a copy).
// A fault comes back as a crash, an abort or, in the sanitized suite, a sanitizer report.
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

TEST(FuzzFindings, EachEarlierFindingIsReadOrRefusedWithoutAFault)
{
    const QDir folder(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/archive/fuzz-findings"));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(inputs.size(), 16);
    for (const QString &name : inputs) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        ASSERT_FALSE(input.isEmpty());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.constData()), size_t(input.size())), 0);
    }
}
