#pragma once
// Frame of a wall window or an editor pane; with divisions on it draws the window's split lines.
#include <QFrame>

class WallGrid : public QFrame
{
    Q_OBJECT
public:
    explicit WallGrid(QWidget* parent = nullptr);
    void SetDivision(int division) { m_nDivision = division; update(); }
    int GetDivision() const { return m_nDivision; }
    void SetShowDivision(bool show) { m_bShowDivision = show; update(); }
    bool IsShowDivision() const { return m_bShowDivision; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nDivision = 0;
    bool m_bShowDivision = false;
};
