#pragma once
// Picture tile of the face pages' picture tables: identifier, optional check box and the
// frame that marks the current tile. The face pages fill its pictures and texts.
#include <QWidget>

class QCheckBox;
class QFrame;

class FaceShowPictrueWdt : public QWidget
{
    Q_OBJECT
public:
    FaceShowPictrueWdt(int id, bool withCheckBox, QWidget* parent = nullptr);

    void SetSelected(bool selected);

    QCheckBox* checkBox = nullptr; // null when made without one
    int id = 0;

signals:
    void checkStateChanged();

private:
    QFrame* m_pPicFrame = nullptr;
};
