#pragma once

// The project's version and the commit the program was built from ("unknown" outside a git
// checkout, with "-dirty" when the checkout had changes); written at build time.
extern const char* const ORVALUNE_VERSION;
extern const char* const ORVALUNE_COMMIT;
