#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// Where the page and its picture went.
class CSummaryDlg : public QDialog {
    Q_OBJECT
  public:
    CSummaryDlg();
    int DoModal();

    QString m_strPictureLocation;
    QString m_strFileLocation;

  private:
    QLabel* m_pFile;
    QLabel* m_pPicture;
};
