#pragma once
// The map picture list: thumbnails of the stored pictures and an "Add Picture" entry that
// adds picture files from disk.
#include <QList>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;

class MapPicManage : public QWidget
{
    Q_OBJECT
public:
    explicit MapPicManage(QWidget* parent = nullptr);

    void InitPicList(int selId);
    int GetCurPicId();
    void GetSelPicIds(QList<int>& ids);
    void SetMultiSelect();
    void RemovePic(int picId);
    QString GetLitPicPath(const QString& fileName);
    QListWidget* List() const { return m_list; }

    // The stored name as a thumbnail file name: empty when it is no plain file name.
    static QString ThumbName(const QString& fileName);

public slots:
    void onItemClicked(QListWidgetItem* item);

private:
    void AddPictures();

    QListWidget* m_list = nullptr;
    QStringList m_litNames;
};
