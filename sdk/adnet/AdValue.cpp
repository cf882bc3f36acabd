/*
 * Turns a revenue precision into its fixed lowercase text; a number cast to the enum from outside
 * 0 to 3 reads as "unknown".
 */
#include "sdk/adnet/AdValue.h"

std::string_view PrecisionTypeName(AdValue::PrecisionType precision) {
    switch (precision) {
    case AdValue::PrecisionType::Unknown:
        return "unknown";
    case AdValue::PrecisionType::Estimated:
        return "estimated";
    case AdValue::PrecisionType::PublisherProvided:
        return "publisher-provided";
    case AdValue::PrecisionType::Precise:
        return "precise";
    }
    return "unknown";
}
