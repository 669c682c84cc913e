#pragma once
// One entry of the map picture list: a stored picture, or (id -1) the "Add Picture" entry.
#include <QListWidgetItem>

class PicListItem : public QListWidgetItem
{
public:
    explicit PicListItem(int picId, QListWidget* list = nullptr);
    ~PicListItem() override;

    int PicId() const { return m_picId; }

private:
    int m_picId = -1;
};
