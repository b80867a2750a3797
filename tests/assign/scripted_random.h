#pragma once

#include "assign/random_tile.h"

#include <deque>
#include <random>

// Hands out the scripted numbers in turn (each taken modulo n), then repeats the last one.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> values) : m_values(std::move(values)) {}
    void reseedFromClock() override { ++reseeds; }
    int next(int n) override
    {
        ++draws;
        if (n <= 0)
            return 0;
        int value = m_values.empty() ? m_last : m_values.front();
        if (!m_values.empty())
            m_values.pop_front();
        m_last = value;
        return value % n;
    }
    int reseeds = 0;
    int draws = 0;

private:
    std::deque<int> m_values;
    int m_last = 0;
};

// A reproducible source: the same seed gives the same choices on every path.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : m_engine(seed) {}
    void reseedFromClock() override {}
    int next(int n) override { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};
