#pragma once
// The integer result of every store primitive and service.

namespace qv {

enum CoreDataResultCode : int {
    CoreDataResultDone = 0,
    CoreDataResultNoPredicate = 1, // removal without predicate; no or an empty user name
    CoreDataResultNotSaved = 3,    // no details, no owner, unknown profile kind on insert, failed save
    CoreDataResultExists = 4,      // a record with the same key exists
    CoreDataResultInvalid = 5,     // invalid user object, missing details or key
    CoreDataResultNotFound = 6,    // nothing found, a failed fetch, not exactly one to update
};

} // namespace qv
