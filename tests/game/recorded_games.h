// Recorded games for the course of a game: their move text as recorded, the number of moves
// and the message the program shows at their end on the board.
#pragma once

namespace tavrin::testing {

struct RecordedGame {
  const char* name;
  int plies;
  const char* result;  // the message when the game ends on the board, else ""
  const char* moves;
};

// Games of a Czech team championship (2008), every capture written out square by square. Kings
// capture over long distances and up to five pieces; two games end with the loser left without
// a move.
inline const RecordedGame CzechGames[] = {
    {"Mraz-Kareta", 46, "",
     "1. c3-d4 d6-c5 2. b2-c3 f6-g5 3. g3-f4 e7-d6 4. a1-b2 g5-h4 5. f2-g3 h4xf2 6. e1xg3 f8-e7 "
     "7. f4-e5 d6xf4 8. g3xe5 e7-f6 9. c3-b4 f6-g5 10. b4xd6 g7-f6 11. e5xg7 c7xe5xc3xe1 "
     "12. h2-g3 e1xh4 13. g7-f8 g5-f4 14. e3xg5 h4xf6xa1 15. a3-b4 a1-e5 16. b4-a5 e5-c7 "
     "17. f8-a3 h6-g5 18. c1-d2 g5-f4 19. g1-h2 h8-g7 20. a3-b4 d8-e7 21. b4xf8xh6xe3 c7-d8 "
     "22. a5xc7 d8xb6xf2 23. d2-c3 a7-b6 0-1"},
    {"Sysel-Bajusz", 85, "Winner: White",
     "1. c3-b4 f6-e5 2. b2-c3 g7-f6 3. a1-b2 h8-g7 4. b4-a5 d6-c5 5. e3-f4 e7-d6 6. c3-b4 d8-e7 "
     "7. d2-e3 c5-d4 8. e3xc5 b6xd4 9. f2-e3 d4xf2 10. g1xe3 a7-b6 11. b2-c3 b6-c5 12. g3-h4 "
     "e5xg3 13. h2xf4 f6-e5 14. h4-g5 e5xg3 15. c3-d4 h6xf4xd2 16. d4xb6xd8 g3-h2 17. d8xf6xh8 "
     "f8-g7 18. h8xe5xc7 b8xd6 19. c1xe3 h2-g1 20. e3-f4 g1-a7 21. f4-g5 a7-b8 22. g5-h6 d6-c5 "
     "23. b4xd6 b8xe5 24. a5-b6 e5-f6 25. b6-c7 f6-h8 26. c7-b8 h8-a1 27. a3-b4 a1-h8 "
     "28. b4-c5 h8-a1 29. c5-d6 a1-b2 30. d6-e7 b2-h8 31. e7-f8 h8-a1 32. f8-d6 a1-b2 "
     "33. e1-f2 b2-a1 34. f2-e3 a1-h8 35. e3-f4 h8-f6 36. b8-a7 f6-h8 37. f4-g5 h8-b2 "
     "38. a7-b8 b2-a3 39. d6-e5 a3-e7 40. e5-f6 e7-c5 41. h6-g7 c5-f8 42. f6-e5 f8xh6xf4xd6 "
     "43. b8xe5 1-0"},
    {"Bajusz-Zeleny", 59, "Winner: White",
     "1. c3-d4 f6-e5 2. d4xf6 g7xe5 3. b2-c3 b6-c5 4. a1-b2 a7-b6 5. g3-f4 e5xg3 6. h2xf4 b6-a5 "
     "7. e3-d4 c5xe3 8. f2xd4 e7-f6 9. e1-f2 d6-e5 10. f4xd6 c7xe5 11. a3-b4 h6-g5 12. d2-e3 "
     "g5-h4 13. b2-a3 h8-g7 14. g1-h2 g7-h6 15. d4-c5 f6-g5 16. c5-b6 e5-f4 17. c1-d2 f8-e7 "
     "18. b4-c5 b8-a7 19. c3-d4 a5-b4 20. d4-e5 b4-c3 21. d2xb4 f4xd2 22. c5-d6 e7xc5 "
     "23. b4xd6 a7xc5 24. e5-f6 g5-f4 25. f6-g7 d2-c1 26. g7-h8 c1-d2 27. f2-g3 h4xf2 "
     "28. d6-e7 d8xf6 29. h8xe5xg3xe1xb4xe7 h6-g5 30. e7xh4 1-0"},
    {"Snejdr-Bolban", 24, "",
     "1. g3-f4 b6-c5 2. c3-b4 f6-e5 3. b2-c3 e5xg3 4. h2xf4 g7-f6 5. c3-d4 h8-g7 6. d4xb6 a7xc5 "
     "7. e3-d4 c5xe3 8. f2xd4 f6-g5 9. b4-a5 g5xe3 10. d2xf4 g7-f6 11. c1-d2 f6-e5 12. d4xf6 "
     "e7xg5xe3xc1 0-1"},
};

// Games from an online server (Brazilian), each ending with the loser left without a move; their
// captures of several pieces are written from the start square to the last landing square only
// ("d8xd4").
inline const RecordedGame BrazilianGames[] = {
    {"dabc9Kly", 34, "Winner: Black",
     "1. c3-b4 b6-c5 2. b4-a5 f6-e5 3. b2-c3 c5-b4 4. a3xc5 d6xb4 5. c1-b2 b4-a3 6. c3-b4 a3xc1 "
     "7. b4-c5 c7-b6 8. a5xc7 d8xd4 9. e3xc5 c1xb6 10. e1-d2 e5-d4 11. d2-e3 e7-f6 12. e3xc5 "
     "b6xd4 13. f2-e3 d4xh4 14. g1-f2 h4xe1 15. h2-g3 e1xh4 16. a1-b2 h4-e1 17. b2-c3 e1xa5 0-2"},
    {"3pktzLZm", 35, "Winner: White",
     "1. c3-b4 b6-a5 2. b4-c5 d6xb4 3. a3xc5 c7-d6 4. g3-f4 d6xb4 5. f4-e5 f6xd4 6. e3xa3 a5-b4 "
     "7. a3xc5 a7-b6 8. c5xa7 d8-c7 9. b2-a3 e7-d6 10. a3-b4 f8-e7 11. b4-a5 e7-f6 12. h2-g3 "
     "c7-b6 13. a7xg5 h6xh2 14. a5-b6 b8-c7 15. b6xd8 g7-f6 16. d8xh4 h8-g7 17. h4-d8 g7-f6 "
     "18. d8xh4 2-0"},
    {"vY6aciei", 58, "Winner: Black",
     "1. c3-d4 d6-c5 2. g3-f4 e7-d6 3. h2-g3 f6-g5 4. g1-h2 g5-h4 5. b2-c3 b6-a5 6. d4xb6 a7xc5 "
     "7. c3-b4 a5xc3 8. d2xb4 d6-e5 9. f4xd6 c5xe7 10. c1-d2 g7-f6 11. a1-b2 f6-g5 12. b4-a5 "
     "e7-d6 13. b2-c3 f8-g7 14. g3-f4 d6-e5 15. f4xd6 c7xe5 16. c3-d4 e5xc3 17. d2xb4 g5-f4 "
     "18. e3xg5 h4xf6 19. f2-g3 h6-g5 20. g3-h4 g5-f4 21. b4-c5 f6-e5 22. c5-d6 e5xc7 23. a3-b4 "
     "g7-f6 24. b4-c5 b8-a7 25. e1-d2 c7-b6 26. a5xc7 d8xd4 27. h4-g5 f6xh4 28. h2-g3 f4xh2 "
     "29. d2-e3 d4xf2 0-2"},
    {"vYJ50G7A", 36, "Winner: Black",
     "1. c3-b4 b6-c5 2. d2-c3 f6-e5 3. e3-d4 c5xe3 4. f2xf6 g7xe5 5. e1-f2 a7-b6 6. g3-h4 b6-c5 "
     "7. f2-g3 c7-b6 8. g3-f4 e5xg3 9. h2xf4 b6-a5 10. g1-h2 e7-f6 11. h2-g3 f8-g7 12. c3-d4 "
     "a5xe5 13. f4-g5 h6xh2 14. a3-b4 c5xa3 15. h4-g5 f6xh4 16. c1-d2 a3xe3 17. a1-b2 e3-d2 "
     "18. b2-c3 d2xb4 0-2"},
};

// English games from an online server, the side at the bottom (a1) beginning, each jump of a
// capture written as a move of its own. Three end with the loser left without a move, one in a
// draw by the draw rules, and in one the king moves draw the game at its 141st move (the
// server's own rule let the game go on; the text stops there).
inline const RecordedGame EnglishGames[] = {
    {"SSjNzfAh", 141, "Draw !!!",
     "1. e3-d4 f6-e5 2. d4xf6 g7xe5 3. f2-e3 e7-f6 4. e3-d4 b6-c5 5. d4xb6 a7xc5 6. c3-b4 c7-b6 "
     "7. b4-a5 h6-g5 8. a5xc7 d8xb6 9. b2-c3 h8-g7 10. c3-b4 b6-a5 11. g1-f2 a5xc3 12. d2xb4 "
     "g5-f4 13. b4-a5 c5-d4 14. a5-b6 f4-e3 15. b6-c7 e3xg1 16. c7-d8 g1-f2 17. d8-e7 f2xh4 18. "
     "e7xc5 c5xe3 19. g7-h6 e3-f2 20. f8-e7 a3-b4 21. e7-d6 f2-g1 22. b8-a7 h2-g3 23. h4xf2 "
     "e1xg3 24. h6-g5 g3-h4 25. g5-f4 c1-d2 26. e5-d4 g1-f2 27. f6-e5 f2-g1 28. d4-c3 h4-g5 29. "
     "c3xe1 g5-f6 30. e5-d4 f6-g7 31. f4-e3 g7-h8 32. d6-e5 h8-g7 33. e5-f4 g7-f6 34. d4-c3 "
     "f6-e5 35. f4-g3 e5-f4 36. c3-d2 f4xh2 37. d2-c1 b4-c5 38. e1-d2 c5-d6 39. e3-f2 g1xe3 40. "
     "d2xf4 d6-e7 41. a7-b6 e7-f8 42. b6-c5 f8-e7 43. c5-d4 e7-d6 44. d4-e3 d6-c5 45. e3-d2 "
     "c5-b4 46. d2-e1 b4-a3 47. c1-d2 a1-b2 48. e1-f2 b2-c3 49. d2xb4 a3xc5 50. f2-g1 c5-d6 51. "
     "g1-f2 h2-g1 52. f2-e3 d6-c5 53. e3-d2 c5-d4 54. f4-g5 g1-f2 55. d2-e3 f2-e1 56. e3xc5 "
     "e1-f2 57. c5-d4 f2-g1 58. d4-e3 g1-h2 59. g5-f4 h2-g1 60. f4-g3 g1-h2 61. g3-f2 h2-g1 62. "
     "f2-e1 g1-h2 63. e3-f4 h2-g1 64. e1-d2 g1-f2 65. d2-c3 f2-g1 66. c3-d4 g1-f2 67. f4-e3 "
     "f2-g3 68. d4-e5 g3-h2 69. e5-f4 h2-g1 70. f4-g3 g1-h2 71. g3-f2"},
    {"Pas9UHST", 160, "Winner: Black",
     "1. c3-d4 f6-e5 2. d4xf6 g7xe5 3. e3-d4 e5xc3 4. b2xd4 h8-g7 5. d2-c3 g7-f6 6. g3-f4 b6-c5 "
     "7. d4xb6 a7xc5 8. f2-g3 f6-e5 9. g3-h4 e5xg3 10. h2xf4 e7-f6 11. g1-h2 f6-e5 12. a1-b2 "
     "e5xg3 13. h2xf4 d6-e5 14. f4xd6 c7xe5 15. e1-f2 c5-d4 16. c1-d2 e5-f4 17. c3xe5 f4-g3 18. "
     "f2-e3 g3-f2 19. e5-f6 f2-e1 20. b2-c3 e1-f2 21. e3-d4 f8-e7 22. f6-g7 e7-d6 23. g7-h8 "
     "b8-c7 24. a3-b4 d8-e7 25. h8-g7 e7-f6 26. g7xe5 d6xf4 27. d4-e5 f2-e3 28. e5-f6 e3xc1 29. "
     "f6-g7 c1-b2 30. c3-d4 b2-c3 31. d4-c5 c3xa5 32. c5-b6 c7-d6 33. b6-c7 d6-e5 34. h4-g5 "
     "e5-d4 35. g5-f6 f4-e3 36. f6-e7 e3-d2 37. e7-d8 h6-g5 38. g7-h8 g5-h4 39. c7-b8 d2-e1 40. "
     "b8-a7 d4-e3 41. d8-e7 e3-d2 42. e7-d6 d2-c1 43. d6-c5 h4-g3 44. h8-g7 g3-f2 45. c5-d6 "
     "f2-g1 46. g7-f6 c1-d2 47. f6-g5 a5-b4 48. d6-e5 b4-c3 49. a7-b8 c3-d4 50. e5xc3 d2xb4 51. "
     "b8-a7 b4-c3 52. a7-b8 c3-d2 53. b8-a7 d2-e3 54. a7-b8 e1-f2 55. g5-f6 e3-f4 56. f6-e7 "
     "f4-e5 57. b8-a7 f2-e3 58. a7-b8 g1-f2 59. b8-a7 e3-f4 60. e7-d8 e5-d6 61. a7-b8 f4-e5 62. "
     "b8-a7 f2-e3 63. a7-b6 e3-d4 64. b6-a7 d6-e7 65. d8xf6 e5xg7 66. a7-b8 g7-f6 67. b8-c7 "
     "d4-c5 68. c7-b8 f6-e5 69. b8-a7 e5-d6 70. a7-b8 c5-b6 71. b8-a7 d6-c5 72. a7-b8 b6-a7 73. "
     "b8-c7 c5-d4 74. c7-b8 d4-e5 75. b8-c7 a7-b8 76. c7-b6 e5-d4 77. b6-a7 d4-c3 78. a7-b6 "
     "c3-b4 79. b6-a7 b4-c5 80. a7-b6 c5xa7 0-1"},
    {"SizFHW2q", 149, "Winner: White",
     "1. g3-h4 h6-g5 2. e3-f4 g5xe3 3. d2xf4 b6-c5 4. c3-b4 a7-b6 5. b4-a5 c5-d4 6. f4-g5 b6-c5 "
     "7. g5-h6 f6-e5 8. b2-c3 d4xb2 9. a1xc3 g7-f6 10. c3-b4 c5-d4 11. f2-e3 d4xf2 12. g1xe3 "
     "h8-g7 13. c1-b2 b8-a7 14. b4-c5 d6xb4 15. a3xc5 c7-d6 16. b2-a3 d6xb4 17. a3xc5 e5-d4 18. "
     "e3-f4 d4-e3 19. f4-g5 f6-e5 20. g5-f6 e7xg5 21. h4xf6 f6xh8 22. f8-e7 h8-g7 23. e5-d4 "
     "h2-g3 24. d4-c3 g3-h4 25. e3-d2 h4-g5 26. d2-c1 g7-f8 27. c1-d2 f8xd6 28. d2-e3 g5-f6 29. "
     "e3-d2 f6-g7 30. d2-e3 g7-f8 31. d8-e7 f8-g7 32. c3-d2 d6xf8 33. d2-c1 a5-b6 34. e3-d4 "
     "f8-e7 35. d4-e3 b6-c7 36. e3-d4 c5-d6 37. a7-b6 c7-d8 38. b6-c5 d6-c7 39. d4-e3 c7-b8 40. "
     "c5-d4 g7-f8 41. c1-b2 h6-g7 42. b2-c3 g7-h8 43. e3-d2 h8-g7 44. d2-e3 g7-h6 45. e3-d2 "
     "h6-g5 46. d2-e3 g5-h4 47. e3-d2 h4-g3 48. d2-e3 g3-h2 49. e3-d2 f8-g7 50. d2-e3 g7-h6 51. "
     "e3-d2 h6-g5 52. d2-e3 g5-h4 53. e3-d2 e7-f6 54. d4-e3 f6-g5 55. d2-c1 g5-f4 56. c1-d2 "
     "d8-e7 57. e3-f2 e1xg3 58. c3-d4 h4-g5 59. d2-e1 g5-h6 60. e1-d2 e7-d8 61. d2-e1 g3-h4 62. "
     "e1-d2 h4-g5 63. d4-e3 g5-f6 64. e3xg5 g5xe7 65. d8xf6 d2-e1 66. f6-e5 e1-d2 67. e5-f4 "
     "d2-e1 68. b8-c7 e1-d2 69. c7-b6 d2-e1 70. b6-c5 e1-d2 71. c5-d4 d2-e1 72. h6-g7 e1-d2 73. "
     "g7-f8 d2-e1 74. f4-e3 e1-f2 75. e3xg1 1-0"},
    {"UZpx5Pfx", 165, "Draw !!!",
     "1. c3-d4 f6-e5 2. d4xf6 g7xe5 3. b2-c3 e7-f6 4. a1-b2 h8-g7 5. e3-d4 b6-c5 6. d4xb6 a7xc5 "
     "7. c3-b4 c5-d4 8. d2-e3 d4-c3 9. b2xd4 e5xc3 10. b4-c5 d6xb4 11. a3xc5 c7-d6 12. c5xe7 "
     "f8xd6 13. g3-f4 d6-c5 14. h2-g3 c5-b4 15. g3-h4 b4-a3 16. f2-g3 c3-b2 17. e1-f2 b2-a1 18. "
     "c1-d2 a3-b2 19. g1-h2 b2-c1 20. d2-c3 c1-d2 21. c3-d4 d8-c7 22. d4-c5 f6-e5 23. f4xd6 "
     "c7xe5 24. e3-f4 e5-d4 25. f4-g5 h6xf4 26. g3xe5 d2-e3 27. f2-g3 e3-f4 28. c5-d6 d4-c3 29. "
     "d6-c7 f4xd6 30. c7-d8 b8-a7 31. h4-g5 g7-h6 32. g5-f6 c3-d2 33. f6-g7 d2-e1 34. g7-f8 "
     "e1-f2 35. g3-h4 f2-e3 36. d8-e7 d6-c7 37. e7-f6 a1-b2 38. f6-e5 a7-b6 39. f8-e7 c7-d8 40. "
     "e7-f6 b2-a1 41. e5-d6 b6-a5 42. h2-g3 a5-b4 43. d6-e7 b4-c3 44. e7-f8 c3-d2 45. f6-g7 "
     "d2-e1 46. g3-f4 e3xg5 47. h4xf6 h6-g5 48. g7-h6 g5-h4 49. f6-g7 e1-f2 50. g7-h8 f2-e3 51. "
     "h6-g5 h4-g3 52. f8-g7 g3-h2 53. g5-f6 a1-b2 54. g7-h6 h2-g1 55. h8-g7 g1-h2 56. f6-g5 "
     "e3-d4 57. g7-f6 h2-g3 58. g5-h4 g3-f4 59. f6-g5 d4-e3 60. g5-f6 b2-c3 61. h6-g7 f4-g5 62. "
     "g7-f8 g5xe7 63. f8xd6 c3-b4 64. h4-g5 b4-c3 65. g5-f6 e3-f4 66. f6-e5 f4-g5 67. d6-c5 "
     "d8-e7 68. e5-f6 g5-f4 69. f6xd8 f4-e5 70. d8-c7 e5-f4 71. c7-d8 f4-g3 72. d8-e7 g3-h2 73. "
     "e7-f6 h2-g1 74. f6-e5 g1-h2 75. e5-f4 h2-g1 76. f4-e5 g1-h2 77. c5-d4 c3-d2 78. e5-f4 "
     "d2-e1 79. d4-e3 h2-g1 80. f4-g3 g1-h2 81. g3-f4 h2-g1 82. f4-g3 g1-h2 83. g3-f4 1/2-1/2"},
    {"uE5MNwzw", 214, "Winner: Black",
     "1. g3-f4 b6-a5 2. c3-d4 f6-e5 3. d4xf6 g7xe5 4. e5xg3 h2xf4 5. f8-g7 b2-c3 6. c7-b6 c3-d4 "
     "7. a5-b4 a3xc5 8. d6xb4 a1-b2 9. b4-a3 f4-e5 10. g7-f6 e5xg7 11. h8xf6 b2-c3 12. f6-g5 "
     "d4-e5 13. g5-h4 c3-d4 14. b6-a5 d2-c3 15. b8-c7 c1-d2 16. c7-b6 e3-f4 17. b6-c5 d4xb6 18. "
     "a7xc5 f2-e3 19. a3-b2 c3-d4 20. c5-b4 g1-f2 21. b2-c1 d4-c5 22. b4-a3 e5-d6 23. a3-b2 "
     "d6xf8 24. b2-a1 c5-d6 25. a1-b2 f4-e5 26. a5-b4 f8-g7 27. b4-a3 g7-f8 28. b2-a1 e5-f6 29. "
     "c1-b2 f8-e7 30. b2-c1 d2-c3 31. c1-d2 e3-d4 32. d2xb4 f2-e3 33. a1-b2 e1-d2 34. b2-c3 "
     "d4-e5 35. c3xe1 e3-d4 36. h4-g3 d4-c5 37. g3-h2 e7-f8 38. h2-g1 f8-e7 39. g1-h2 e7-f8 40. "
     "h2-g3 f8-e7 41. g3-h4 e7-f8 42. h6-g5 f8-e7 43. g5-f4 c5-b6 44. f4-g3 e7-f8 45. g3-h2 "
     "f8-e7 46. h2-g1 e7-f8 47. g1-h2 f8-e7 48. b4-c3 d6-c7 49. c3-b2 c7-b8 50. b2-c1 b8-c7 51. "
     "a3-b2 c7-d6 52. b2-a1 e7-f8 53. h4-g3 f8-e7 54. g3-f2 b6-a7 55. f2-g1 a7-b8 56. h2-g3 "
     "b8-a7 57. g3-f4 a7-b6 58. f4-g5 b6-c5 59. e1-f2 c5-d4 60. f2-e3 d4xf2 61. g1xe3 d6-c5 62. "
     "g5-f4 c5-d6 63. e3-d4 e7-f8 64. c1-d2 f8-e7 65. d2-e3 e7-f8 66. f4-g5 f8-e7 67. g5-h6 "
     "e7-f8 68. e3-f4 f8-e7 69. a1-b2 e7-f8 70. b2-c3 f8-e7 71. f4-g5 d6-c5 72. d4xb6 e5-d6 73. "
     "c3-b4 d6-c7 74. b4-c5 c7-b8 75. b6-a7 e7-f8 76. g5xe7 f8xd6 77. d6xb4 h6-g7 78. b4-c3 "
     "g7-f6 79. c3-d4 f6-e5 80. d4xf6 a7-b6 81. f6-e5 b6-a5 82. e5-d4 a5-b6 83. b8-c7 b6-a7 84. "
     "c7-d6 a7-b6 85. d4-e5 b6-a5 86. e5-d4 a5-b4 87. d4-e5 b4-c3 88. e5-f6 c3-d4 89. d6-e7 "
     "d4-c5 90. e7-f8 c5-d4 91. f8-e7 d4-c5 92. e7-f8 c5-d6 93. f6-g5 d8-c7 94. g5-f4 c7-b6 95. "
     "f4-e3 b6-a5 96. e3-d2 a5-b4 97. d2-e1 b4-a3 98. e1-d2 a3-b2 99. d2-c1 b2-a1 100. c1-d2 "
     "a1-b2 101. d2-e1 b2-c3 102. f8-g7 c3-d4 103. g7-f8 d4-e3 104. f8-g7 d6-e5 105. g7-f8 e5-f6 "
     "106. f8-g7 f6xh8 107. e1-d2 e3xc1 0-1"},
};

}  // namespace tavrin::testing
