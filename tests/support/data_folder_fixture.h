#pragma once

#include "tileset/data_file.h"

#include <QTemporaryDir>

// A data folder of its own for one test, with the files that the test writes into it.
class DataFolderFixture {
public:
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    void write(const QString &name, const QStringList &lines) const { WriteDataFile(folder() + name, lines); }

private:
    QTemporaryDir m_dir;
};
