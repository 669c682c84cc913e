/*
 * The preview panel keeps its open or folded state, the preview widget it hosts, and a signal that
 * reports each change of size.
 */
#pragma once
// The preview strip: the reduced map picture beside a narrow fold button.
#include <QIcon>
#include <QWidget>

class MapPrevWdt;
class QFrame;
class QPushButton;

class MapPreviewPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MapPreviewPanel(QWidget* parent = nullptr);

    void SetExpanded(bool expand);
    bool IsExpanded() const { return m_expanded; }
    MapPrevWdt* PrevWdt() const { return m_prevWdt; }

signals:
    // Sent after each resize with the new width and height and whether the panel is open.
    void resize_signal(int w, int h, bool expanded);

private slots:
    void on_pushButton_clicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    MapPrevWdt* m_prevWdt = nullptr;
    QFrame* m_frame = nullptr;
    QPushButton* m_button = nullptr;
    QIcon m_leftIcon;
    QIcon m_rightIcon;
    bool m_expanded = true;
};
