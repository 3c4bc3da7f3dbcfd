// Carries the precompiled GoogleTest header that every test binary of a tree reuses.
