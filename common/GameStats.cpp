/*
 * Forwards every event to the company statistics service with this build's function id in front,
 * so callers never pass the id themselves.
 */
#include "common/GameStats.h"

#include "common/CompanySDKInterfaces.h"
#include "common/GlobalConfig.h"

void GameStats::Upload103(const std::string& operationCode, const std::string& statisticsObject,
                          const std::string& entrance, const std::string& tabId) {
    CompanySDKInterfaces::Statistics::Upload103Statistics(GlobalConfig::ID_103, operationCode, statisticsObject,
                                                          entrance, tabId);
}
