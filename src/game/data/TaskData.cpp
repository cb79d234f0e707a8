/*
 * Supplies the name-to-member tables for a daily task kind and for its variants. TaskData's table
 * refers to a list of TaskInfo, whose entries are described by TaskInfo's own table.
 */
#include "game/data/TaskData.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Tasks {

const Engine::FieldTable<TaskInfo>& TaskInfo::Fields() {
    static const Engine::FieldTable<TaskInfo> table{
        {"_description", &TaskInfo::_description},
        {"_targetAmount", &TaskInfo::_targetAmount},
        {"_moneyReward", &TaskInfo::_moneyReward},
    };
    return table;
}

const Engine::FieldTable<TaskData>& TaskData::Fields() {
    static const Engine::FieldTable<TaskData> table{
        {"_taskInfos", &TaskData::_taskInfos},
        {"_dailyTaskType", &TaskData::_dailyTaskType},
    };
    return table;
}

}  // namespace Quillo::Scripts::Game::Tasks
