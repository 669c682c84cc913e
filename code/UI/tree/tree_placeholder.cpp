// The tree area library.
