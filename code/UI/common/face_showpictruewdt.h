#pragma once
// Picture tile of the face pages' picture tables: identifier, optional check box, the
// frame that marks the current tile, its pictures, the texts below them and the captioned
// "Alarm Source" and "Time" lines.
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

class FaceShowPictrueWdt : public QWidget
{
    Q_OBJECT
public:
    FaceShowPictrueWdt(qint64 id, bool withCheckBox, QWidget* parent = nullptr);
    ~FaceShowPictrueWdt() override;

    void SetSelected(bool selected);
    // Appends one label per picture (picWidth x picHeight) to the picture row and one label per
    // non-empty text to the text column.
    void SetContent(const QList<QPixmap>& pictures, const QStringList& texts);
    // Captioned lines in the text column: row 0 "Alarm Source", row 1 "Time".
    void SetAlarmSource(const QString& source);
    void SetTime(const QString& time);
    // Size of later picture labels; the tile is fixed at width + 2 by height + 2.
    void SetPicSize(int width, int height);

    QCheckBox* checkBox = nullptr; // null when made without one
    qint64 id = 0;
    QGridLayout* infoGrid = nullptr;
    int picWidth = 180;
    int picHeight = 186;

signals:
    void checkStateChanged();

private:
    void AddInfoRow(int row, const QString& caption, const QString& text);

    QFrame* m_pPicFrame = nullptr;
    QHBoxLayout* m_pPicLayout = nullptr;
    QVBoxLayout* m_pTextLayout = nullptr;
    bool m_infoPlaced = false;
};
