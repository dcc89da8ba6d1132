% SPDX-License-Identifier: GPL-3.0-or-later
/*  Three in a row: the position string, its moves and lines, and the
    request handler that answers a move as the filetto's own engine does.

    A position is fil(Cells, LastPlayer): Cells a list of the nine cell
    characters (" ", "X" or "O" as codes) row by row from the top left,
    LastPlayer the mark that made the last move ("O" on the empty board).
    Moves are cell numbers 1 to 9.
*/

:- module(filetto,
          [ filetto_answer/3         % +Request, +PositionText, -Answer
          ]).

:- use_module(library(lists)).
:- use_module(library(apply)).
:- use_module(search).
:- use_module(str_to_int).

% The game's side of the search.
:- public valid/1, terminal/2, moves/2, play/3.

%!  filetto_answer(+Request, +PositionText, -Answer) is det.
%
%   Request is the algorithm, the depth in plies and, when the time is
%   wanted, a third field of any content (fields past the third count for
%   nothing). Answer is the chosen cell, the value for the side to move and
%   the time in milliseconds when asked. The depth never goes past the end
%   of the game. A request or position that cannot be searched raises
%   engine_error(Text).

filetto_answer(Request, PositionText, Answer) :-
    split_string(Request, ",", "", Fields),
    append(Fields, ["", ""], [AlgorithmText, DepthText|_]),
    algorithm_of(AlgorithmText, Algorithm),
    str_to_int(DepthText, Asked),
    (   Asked < 0
    ->  format(string(Why), "Profondità negativa non ammessa: ~d", [Asked]),
        throw(engine_error(Why))
    ;   true
    ),
    position_of(PositionText, Pos),
    empty_count(Pos, Empty),
    Depth is min(Asked, Empty),
    get_time(Start),
    (   find_best_move(filetto, Algorithm, Depth, Pos, Best, Value)
    ->  true
    ;   % A position that is not valid has no move to give.
        throw(engine_error("'' non è un valore intero valido"))
    ),
    get_time(Stop),
    (   Best == none -> Cell = 0 ; Cell = Best ),
    length(Fields, FieldCount),
    (   FieldCount >= 3
    ->  Milliseconds is truncate((Stop - Start) * 1000),
        format(string(Answer), "~d,~d,~d", [Cell, Value, Milliseconds])
    ;   format(string(Answer), "~d,~d", [Cell, Value])
    ).

% Nine characters, whatever they are; the search refuses other marks.
position_of(Text, fil(Cells, LastPlayer)) :-
    string_codes(Text, Cells),
    (   length(Cells, 9)
    ->  true
    ;   throw(engine_error("cannot initialize position: wrong string"))
    ),
    last_player(Cells, LastPlayer).

empty_count(fil(Cells, _), Empty) :-
    include(==(0'\s), Cells, Spaces),
    length(Spaces, Empty).

% X moves first: after an odd number of marks X moved last.
last_player(Cells, LastPlayer) :-
    include(\==(0'\s), Cells, Marks),
    length(Marks, N),
    (   N mod 2 =:= 1 -> LastPlayer = 0'X ; LastPlayer = 0'O ).

valid(fil(Cells, LastPlayer)) :-
    forall(member(C, Cells), memberchk(C, [0'\s, 0'X, 0'O])),
    last_player(Cells, LastPlayer).

% Only the player who has just moved can have made a line.
terminal(fil(Cells, LastPlayer), 1) :-
    line(A, B, C),
    nth1(A, Cells, LastPlayer),
    nth1(B, Cells, LastPlayer),
    nth1(C, Cells, LastPlayer),
    !.

moves(fil(Cells, _), Moves) :-
    findall(Cell, nth1(Cell, Cells, 0'\s), Moves).

play(fil(Cells, LastPlayer), Cell, fil(Cells1, Mover)) :-
    (   LastPlayer == 0'X -> Mover = 0'O ; Mover = 0'X ),
    set_cell(Cell, Cells, Mover, Cells1).

set_cell(1, [_|T], Mark, [Mark|T]) :- !.
set_cell(N, [H|T], Mark, [H|T1]) :- N1 is N - 1, set_cell(N1, T, Mark, T1).

line(1, 2, 3).
line(4, 5, 6).
line(7, 8, 9).
line(1, 4, 7).
line(2, 5, 8).
line(3, 6, 9).
line(1, 5, 9).
line(3, 5, 7).
