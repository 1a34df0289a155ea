#pragma once
// The cloud-or-local rule after a sign-in: the user's last synced cloud
// time, the cloud's highest time now and whether offline data is kept.
// Equal times upload the offline data; a newer cloud without offline data
// downloads; any difference with offline data asks the user. Pure.

namespace qv::updater {

struct QvTimestampRule
{
    enum class Action { Nothing, Upload, Download, Ask };

    static constexpr Action decide(double stored, double cloud, bool hasOffline)
    {
        if (cloud == stored)
            return hasOffline ? Action::Upload : Action::Nothing;
        if (hasOffline)
            return Action::Ask;
        return cloud > stored ? Action::Download : Action::Nothing;
    }
};

} // namespace qv::updater
