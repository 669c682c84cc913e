#pragma once
// One row of the download task table: the service's task record and its channel's name.
#include <string>
#include "CServiceManager.h"

class DownloadTaskRow
{
public:
    CDownloadTaskBean task;
    std::string strChnName;   // UTF-8, as the service gave it when the row was made
};
