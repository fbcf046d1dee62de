/*
 * Maps each purchase result to a fixed word; a value outside the enumerators also reads as
 * "failed".
 */
#include "platform/PurchaseStore.h"

namespace platform {

const char* PurchaseResultName(PurchaseResult result) {
    switch (result) {
        case PurchaseResult::Purchased: return "purchased";
        case PurchaseResult::Cancelled: return "cancelled";
        case PurchaseResult::Declined: return "declined";
        case PurchaseResult::Failed: return "failed";
    }
    return "failed";
}

}  // namespace platform
