#include "picture_copy.h"

#include "complete_page.h"
#include "file.h"
#include "interview.h"
#include "messages.h"
#include "picture_page.h"
#include "resource.h"
#include "string_table.h"

#include <prompts.h>

#include <QFileInfo>
#include <vector>

PathStyle PathStyle::Native() {
#ifdef Q_OS_WIN
    return Dos();
#else
    return Posix();
#endif
}

PathParts SplitPath(const QString& path, PathStyle style) {
    PathParts parts;
    QString rest = path;
    if (style.dos && rest.size() >= 2 && rest[1] == QLatin1Char(':')) {
        parts.drive = rest.left(2);
        rest = rest.mid(2);
    }
    qsizetype cut = rest.lastIndexOf(QLatin1Char('/'));
    if (style.dos) cut = std::max(cut, rest.lastIndexOf(QLatin1Char('\\')));
    parts.dir = rest.left(cut + 1);
    const QString file = rest.mid(cut + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    parts.fname = dot < 0 ? file : file.left(dot);
    parts.ext = dot < 0 ? QString() : file.mid(dot);
    return parts;
}

void CopyFileData(CFile& source, CFile& destination) {
    std::vector<char> buffer(kCopyPiece);
    for (;;) {
        const qint64 read = source.Read(buffer.data(), kCopyPiece);
        if (read <= 0) break;
        destination.Write(buffer.data(), read);
    }
}

namespace {
// Both names lead to one existing file.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}
}  // namespace

bool CopyBinaryFile(const QString& source, const QString& destination) {
    CFile in, out;
    try {
        in.Open(source, CFile::modeRead);
        // Creating the destination would empty the source itself.
        if (SameFile(source, destination)) {
            in.Close();
            return true;
        }
        out.Open(destination, CFile::modeCreate | CFile::modeWrite);
        CopyFileData(in, out);
        in.Close();
        out.Close();
        return true;
    } catch (const CFileException&) {
        in.Abort();
        out.Abort();
        return false;
    }
}

void CInterview::PreparePicture() {
    CPicturePage& picture = *m_pPicture;
    if (!picture.m_bIncludePicture) return;

    // After a failed write the picture name is already the bare name of a picture placed
    // beside that page; work from where the picture really lies.
    QString image = picture.m_strImage;
    const PathParts placed = SplitPath(picture.m_strImageLocation, m_pathStyle);
    if (!picture.m_strImageLocation.isEmpty() &&
        SplitPath(image, m_pathStyle).directoryPart().isEmpty() && image == placed.filePart())
        image = picture.m_strImageLocation;

    const PathParts imageParts = SplitPath(image, m_pathStyle);
    QString imageDir = imageParts.directoryPart();
    QString pageDir = SplitPath(m_pComplete->m_strFileName, m_pathStyle).directoryPart();
    if (m_pathStyle.ignoreCase) {
        imageDir = imageDir.toLower();
        pageDir = pageDir.toLower();
    }
    if (imageDir == pageDir) {
        picture.m_strImageLocation = image;
        picture.m_strImage = imageParts.filePart();
        return;
    }
    if (!AskYesNo(LoadString(IDS_COPY_IMAGE), LoadString(IDS_COPY_IMAGE_CAPTION))) {
        picture.m_bIncludePicture = false;
        return;
    }
    const QString destination = pageDir + imageParts.filePart();
    if (!CopyBinaryFile(image, destination)) {
        picture.m_bIncludePicture = false;
        return;
    }
    picture.m_strImage = imageParts.filePart();
    picture.m_strImageLocation = destination;
}
