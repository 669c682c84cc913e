#pragma once
// Picture tile of the face pages' picture tables: identifier, optional check box, the
// frame that marks the current tile, its pictures and the texts below them.
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;

class FaceShowPictrueWdt : public QWidget
{
    Q_OBJECT
public:
    FaceShowPictrueWdt(qint64 id, bool withCheckBox, QWidget* parent = nullptr);

    void SetSelected(bool selected);
    // One label per picture in the picture area, one label per non-empty text below it.
    void SetContent(const QList<QPixmap>& pictures, const QStringList& texts);

    QCheckBox* checkBox = nullptr; // null when made without one
    qint64 id = 0;

signals:
    void checkStateChanged();

private:
    QFrame* m_pPicFrame = nullptr;
    QHBoxLayout* m_pPicLayout = nullptr;
    QVBoxLayout* m_pTextLayout = nullptr;
};
