#pragma once

#include <QString>

// The checks a map file passes before StormLib reads it. StormLib finds the archive header
// by itself and trusts what it says: it divides by a sector size that a damaged header makes
// zero, and it allocates and walks hash and block tables of any declared size, gigabytes for a
// few flipped bits. These checks look at the header StormLib would take and refuse it when its
// tables do not fit into the file.

// What is wrong with the file as a map archive, as a clause that ends a sentence
// ("it is a folder, not a map file"), or an empty string when StormLib may open it.
QString ArchiveFileProblem(const QString &path);

// Whether the file holds an MPQ archive header where StormLib looks for one (damaged or not).
bool HasArchiveHeader(const QString &path);
