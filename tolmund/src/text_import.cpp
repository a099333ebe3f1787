#include "text_import.h"

#include <cstring>
#include <vector>

#include "file.h"

QByteArray ReadTextFile(const QString& path) {
    CFile file;
    try {
        file.Open(path, CFile::modeRead);
        // One byte more than is read, for the zero that ends the text.
        std::vector<char> buffer(kTextImportLimit + 1, '\0');
        const qint64 read = file.Read(buffer.data(), kTextImportLimit);
        buffer[std::size_t(read)] = '\0';
        file.Close();
        return QByteArray(buffer.data(), qsizetype(std::strlen(buffer.data())));
    } catch (const CFileException&) {
        file.Abort();
        return {};
    }
}
