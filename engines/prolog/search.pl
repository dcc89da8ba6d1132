% SPDX-License-Identifier: GPL-3.0-or-later
/*  Minimax and alpha-beta over any game that gives these predicates of its
    module: valid(Pos), terminal(Pos, Value) (the side to move has lost:
    Value 1, or the game is over otherwise: Value 0), moves(Pos, Moves) in
    the game's own order, and play(Pos, Move, Next).

    Values are seen from the side that has just moved into a position; a
    won line is worth 1 and cannot be bettered, the static value at the
    depth limit is 0, and 1000 bounds the search. Of equally good moves the
    one met first is kept.
*/

:- module(search,
          [ find_best_move/6,      % +Game, +Algorithm, +Depth, +Pos, -Best, -Value
            algorithm_of/2         % +Keyword, -Algorithm
          ]).

win_value(1000).

%!  algorithm_of(+Keyword, -Algorithm) is det.
%
%   minimax or alfabeta, written exactly so; anything else raises
%   engine_error("Algoritmo sconosciuto").

algorithm_of(Keyword, Algorithm) :-
    (   Keyword == "minimax"
    ->  Algorithm = minimax
    ;   Keyword == "alfabeta"
    ->  Algorithm = alfabeta
    ;   throw(engine_error("Algoritmo sconosciuto"))
    ).

%!  find_best_move(+Game, +Algorithm, +Depth, +Pos, -Best, -Value) is semidet.
%
%   The best move for the side to move (none when the search chose none)
%   and its value for that side; fails when the position is not valid.

find_best_move(Game, Algorithm, Depth, Pos, Best, Value) :-
    Game:valid(Pos),
    win_value(Win),
    Lowest is -Win,
    (   Algorithm == alfabeta
    ->  alfabeta(Game, Depth, Pos, Lowest, Win, Best, Value0)
    ;   minimax(Game, Depth, Pos, Best, Value0)
    ),
    Value is -Value0.

% A finished game scores itself; at the depth limit the static value, 0,
% decides.
leaf_value(Game, _, Pos, Value) :-
    Game:terminal(Pos, Value),
    !.
leaf_value(_, 0, _, 0).

minimax(Game, Depth, Pos, Best, Value) :-
    (   leaf_value(Game, Depth, Pos, Value0)
    ->  Best = none, Value = Value0
    ;   interior_moves(Game, Pos, Moves),
        Child is Depth - 1,
        win_value(Win),
        Lowest is -Win,
        minimax_moves(Moves, Game, Child, Pos, none, Lowest, Best, BestValue),
        Value is -BestValue
    ).

% Only a strictly better value replaces the best move; a won line stops the
% look at the remaining moves.
minimax_moves([Move|Moves], Game, Depth, Pos, Best0, Value0, Best, Value) :-
    Game:play(Pos, Move, Next),
    minimax(Game, Depth, Next, _, Child),
    (   Child > Value0
    ->  Best1 = Move, Value1 = Child
    ;   Best1 = Best0, Value1 = Value0
    ),
    (   ( Child =:= 1 ; Moves == [] )
    ->  Best = Best1, Value = Value1
    ;   minimax_moves(Moves, Game, Depth, Pos, Best1, Value1, Best, Value)
    ).

% Each node turns its parent's window around on entry.
alfabeta(Game, Depth, Pos, Alpha, Beta, Best, Value) :-
    (   leaf_value(Game, Depth, Pos, Value0)
    ->  Best = none, Value = Value0
    ;   interior_moves(Game, Pos, Moves),
        Child is Depth - 1,
        A is -Beta,
        B is -Alpha,
        alfabeta_moves(Moves, Game, Child, Pos, A, B, none, Best, A1),
        Value is -A1
    ).

alfabeta_moves([Move|Moves], Game, Depth, Pos, A, B, Best0, Best, AFinal) :-
    Game:play(Pos, Move, Next),
    alfabeta(Game, Depth, Next, A, B, _, Child),
    (   Child > A
    ->  Best1 = Move, A1 = Child
    ;   Best1 = Best0, A1 = A
    ),
    (   ( Child > A, Child >= B ; Moves == [] )
    ->  Best = Best1, AFinal = A1
    ;   alfabeta_moves(Moves, Game, Depth, Pos, A1, B, Best1, Best, AFinal)
    ).

interior_moves(Game, Pos, Moves) :-
    Game:moves(Pos, Moves),
    (   Moves == []
    ->  throw(engine_error("Errore: posizione non terminale non ha mosse legali"))
    ;   true
    ).
