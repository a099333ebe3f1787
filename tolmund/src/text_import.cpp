#include "text_import.h"

#include <cstring>
#include <vector>

#include "file.h"

QByteArray ReadTextFile(const QString& path) {
    // A file that cannot be read gives no text; the page is written without it.
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return {};
    // One byte more than is read, for the zero that ends the text.
    std::vector<char> buffer(kTextImportLimit + 1, '\0');
    const Result<qint64> read = file.Read(buffer.data(), kTextImportLimit);
    if (!read || !file.Close()) return {};
    buffer[std::size_t(*read)] = '\0';
    return QByteArray(buffer.data(), qsizetype(std::strlen(buffer.data())));
}
