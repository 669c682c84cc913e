#pragma once
// A push button that pops up its own menu below itself.
#include <QPushButton>

class QMenu;

class DevBatchMenu : public QPushButton
{
    Q_OBJECT
public:
    explicit DevBatchMenu(QWidget* parent = nullptr);

    QMenu* GetMenu() const { return m_pMenu; }

public slots:
    void popupMenu();

private:
    QMenu* m_pMenu = nullptr;
};
