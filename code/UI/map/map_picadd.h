#pragma once
// The clickable "Add Picture" tile; its text can be replaced for other uses.
#include <QWidget>

class QFrame;
class QLabel;

class MapPicAdd : public QWidget
{
    Q_OBJECT
public:
    explicit MapPicAdd(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QLabel* Label() const { return m_label; }

signals:
    void pressAddPic();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFrame* m_framePic = nullptr;
    QLabel* m_label = nullptr;
};
