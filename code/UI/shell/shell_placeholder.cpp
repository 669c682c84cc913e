// The shell area library.
