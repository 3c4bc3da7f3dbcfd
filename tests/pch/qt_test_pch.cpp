// Carries the precompiled widget and QTest headers that every Qt test program of a tree reuses.
int main() {
    return 0;
}
