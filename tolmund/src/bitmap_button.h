#pragma once

#include <QAbstractButton>
#include <QPixmap>

// An owner-drawn picture button: its caption names a bitmap; it draws caption + "U", and while
// pressed caption + "D" where that bitmap exists, and takes the size of the bitmap.
class CBitmapButton : public QAbstractButton {
    Q_OBJECT
  public:
    CBitmapButton(const QString& caption, QWidget* parent = nullptr);

    // Loads the bitmaps named by the caption; false when the "U" bitmap is missing.
    bool LoadBitmaps();
    QSize sizeHint() const override;
    const QPixmap& upBitmap() const { return m_up; }
    const QPixmap& downBitmap() const { return m_down; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap m_up;
    QPixmap m_down;
};
