// The common area library.
