% SPDX-License-Identifier: GPL-3.0-or-later
/*  The chess of a two-move problem: a position without history, read from
    the board string; its legal moves in a fixed order; the move text.

    A position is pos(Side, Black, White): Side 1 for White to move, 0 for
    Black; each list holds p(Kind, File, Rank) with the kinds 0 rook,
    1 knight, 2 bishop, 3 queen, 4 king, 5 pawn. Entry 0 of a list is taken
    as that side's king; the other entries keep the order of the board
    string, and that order is the order of the moves, so it decides which
    of several equally good moves the search keeps.

    A move is mv(Index, Kind, FromX, FromY, ToX, ToY, Castling, Promotion,
    Capture): Castling none or castle(KingToX), Promotion none or the new
    kind, Capture none or cap(Index, Kind, X, Y) of the opponent's piece.
*/

:- module(chess,
          [ read_board/3,          % +Side, +BoardText, -Pos
            legal_move/2,          % +Pos, -Move (in move order)
            move_text/2,           % +Move, -Text
            move_texts/2           % +Pos, -Texts
          ]).

:- use_module(library(lists)).
:- use_module(library(apply)).

% The game's side of the search.
:- public valid/1, terminal/2, moves/2, play/3.

		 /*******************************
		 *          BOARD STRING        *
		 *******************************/

%!  read_board(+Side, +BoardText, -Pos) is semidet.
%
%   The position of a board string with Side to move; fails when no field
%   of the text names a piece. A field is a piece letter, a file (1-8 or
%   a-h) and a rank (1-8); any other field is skipped. A king goes in front
%   of its list, every other piece after the ones before it.

read_board(Side, BoardText, pos(Side, Black, White)) :-
    split_string(BoardText, ",", "", Fields),
    foldl(read_field, Fields, board([], [], [], []), board(BK, BO, WK, WO)),
    ( BK \== [] ; BO \== [] ; WK \== [] ; WO \== [] ),
    !,
    list_of_side(BK, BO, Black),
    list_of_side(WK, WO, White).

% Kings are gathered in reverse order (each goes in front of the ones
% before it), the other pieces reversed for speed.
read_field(Field, Board0, Board) :-
    (   string_codes(Field, [Letter, FileChar, RankChar]),
        piece_letter(Kind, Colour, Letter),
        file_of_char(FileChar, X),
        rank_of_char(RankChar, Y)
    ->  add_piece(Colour, Kind, X, Y, Board0, Board)
    ;   Board = Board0
    ).

add_piece(0, 4, X, Y, board(BK, BO, WK, WO), board([p(4,X,Y)|BK], BO, WK, WO)) :- !.
add_piece(0, K, X, Y, board(BK, BO, WK, WO), board(BK, [p(K,X,Y)|BO], WK, WO)).
add_piece(1, 4, X, Y, board(BK, BO, WK, WO), board(BK, BO, [p(4,X,Y)|WK], WO)) :- !.
add_piece(1, K, X, Y, board(BK, BO, WK, WO), board(BK, BO, WK, [p(K,X,Y)|WO])).

list_of_side(Kings, OthersReversed, List) :-
    reverse(OthersReversed, Others),
    append(Kings, Others, List).

piece_letter(Kind, Colour, Letter) :-
    nth0(Index, `tcadrpTCADRP`, Letter),
    !,
    Kind is Index mod 6,
    Colour is Index // 6.

file_of_char(C, X) :- C >= 0'1, C =< 0'8, !, X is C - 0'0.
file_of_char(C, X) :- C >= 0'a, C =< 0'h, X is C - 0'a + 1.

rank_of_char(C, Y) :- C >= 0'1, C =< 0'8, Y is C - 0'0.

		 /*******************************
		 *           POSITION           *
		 *******************************/

side_lists(1, pos(_, Black, White), White, Black) :- !.
side_lists(_, pos(_, Black, White), Black, White).

opponent(1, 0) :- !.
opponent(_, 1).

% Rank R seen from Side; Relative may be given, to test a rank.
relative_rank(Side, R, Relative) :-
    (   Side == 1 -> Rank = R ; Rank is 9 - R ),
    Relative = Rank.

on_board(X, Y) :- X >= 1, X =< 8, Y >= 1, Y =< 8.

occupied(pos(_, Black, White), X, Y) :-
    (   memberchk(p(_, X, Y), Black) -> true ; memberchk(p(_, X, Y), White) ).

index_at(List, X, Y, Index) :-
    nth0(Index, List, p(_, X, Y)),
    !.

%   valid(+Pos) is semidet.
%
%   A side to move; for each side 1 to 16 pieces, the king first and no
%   other king; no two pieces on one square.

valid(pos(Side, Black, White)) :-
    ( Side == 0 ; Side == 1 ),
    valid_side(Black),
    valid_side(White),
    append(Black, White, All),
    findall(X-Y, member(p(_, X, Y), All), Squares),
    sort(Squares, Distinct),
    length(Squares, N),
    length(Distinct, N).

valid_side([p(4, _, _)|Others]) :-
    length(Others, N),
    N =< 15,
    \+ memberchk(p(4, _, _), Others).

%   gives_check(+Pos, +Side) is semidet.
%
%   Side attacks the square of the opponent's entry 0. An opponent without
%   pieces (its king taken in a search from a position where it already
%   stood in check) cannot be asked: that ends the search with
%   chess_rules_failed.

gives_check(Pos, Side) :-
    side_lists(Side, Pos, Own, Opponent),
    (   Opponent = [p(_, KX, KY)|_]
    ->  attacks_square(Pos, Side, Own, KX, KY)
    ;   throw(chess_rules_failed)
    ).

attacks_square(Pos, Side, List, X, Y) :-
    member(p(Kind, PX, PY), List),
    attacks(Kind, Side, Pos, PX, PY, X, Y),
    !.

attacks(0, _, Pos, PX, PY, X, Y) :-
    ( PX =:= X ; PY =:= Y ),
    \+ ( PX =:= X, PY =:= Y ),
    path_clear(Pos, PX, PY, X, Y).
attacks(1, _, _, PX, PY, X, Y) :-
    DX is abs(X - PX), DY is abs(Y - PY),
    ( DX =:= 1, DY =:= 2 ; DX =:= 2, DY =:= 1 ), !.
attacks(2, _, Pos, PX, PY, X, Y) :-
    abs(X - PX) =:= abs(Y - PY),
    X =\= PX,
    path_clear(Pos, PX, PY, X, Y).
attacks(3, Side, Pos, PX, PY, X, Y) :-
    (   attacks(0, Side, Pos, PX, PY, X, Y) -> true ; attacks(2, Side, Pos, PX, PY, X, Y) ).
attacks(4, _, _, PX, PY, X, Y) :-
    max(abs(X - PX), abs(Y - PY)) =:= 1.
attacks(5, Side, _, PX, PY, X, Y) :-
    forward(Side, F),
    Y =:= PY + F,
    abs(X - PX) =:= 1.

% The squares strictly between two squares on a line are empty.
path_clear(Pos, FX, FY, TX, TY) :-
    DX is sign(TX - FX), DY is sign(TY - FY),
    X is FX + DX, Y is FY + DY,
    path_clear_from(Pos, X, Y, DX, DY, TX, TY).

path_clear_from(_, X, Y, _, _, X, Y) :- !.
path_clear_from(Pos, X, Y, DX, DY, TX, TY) :-
    \+ occupied(Pos, X, Y),
    X1 is X + DX, Y1 is Y + DY,
    path_clear_from(Pos, X1, Y1, DX, DY, TX, TY).

forward(1, 1) :- !.
forward(_, -1).

		 /*******************************
		 *            MOVES             *
		 *******************************/

%!  legal_move(+Pos, -Move) is nondet.
%
%   The legal moves of the side to move, piece by piece in list order and
%   within a piece in its own order: a candidate that leaves the mover's
%   king attacked is left out.

legal_move(Pos, Move) :-
    candidate(Pos, Move),
    play(Pos, Move, Next),
    Next = pos(Opponent, _, _),
    \+ gives_check(Next, Opponent).

moves(Pos, Moves) :-
    findall(Move, legal_move(Pos, Move), Moves).

%   terminal(+Pos, -Value) is semidet.
%
%   The side to move has no legal move: 1 when it is checkmated, 0 when
%   stalemated.

terminal(Pos, Value) :-
    \+ legal_move(Pos, _),
    Pos = pos(Side, _, _),
    opponent(Side, Mover),
    (   gives_check(Pos, Mover) -> Value = 1 ; Value = 0 ).

candidate(Pos, mv(I, Kind, X, Y, TX, TY, Castling, Promotion, Capture)) :-
    Pos = pos(Side, _, _),
    side_lists(Side, Pos, Own, Opponent),
    nth0(I, Own, p(Kind, X, Y)),
    piece_move(Kind, Side, Pos, Own, Opponent, X, Y, TX, TY, Castling, Promotion, Capture).

% The king: its eight neighbours, west first and clockwise.
piece_move(4, _, Pos, _, Opponent, X, Y, TX, TY, none, none, Capture) :-
    direction(_, DX, DY),
    TX is X + DX, TY is Y + DY,
    step_to(Pos, Opponent, TX, TY, Capture).
% The knight: its eight jumps in their order.
piece_move(1, _, Pos, _, Opponent, X, Y, TX, TY, none, none, Capture) :-
    jump(_, DX, DY),
    TX is X + DX, TY is Y + DY,
    step_to(Pos, Opponent, TX, TY, Capture).
% The rook: castling on the king's side, on the queen's side, then west,
% north, east, south.
piece_move(0, Side, Pos, Own, Opponent, X, Y, TX, Y, castle(KingTo), none, none) :-
    castling(Side, Pos, Own, Opponent, X, Y, TX, KingTo).
piece_move(0, _, Pos, _, Opponent, X, Y, TX, TY, none, none, Capture) :-
    member(D, [1, 3, 5, 7]),
    slide(D, Pos, Opponent, X, Y, TX, TY, Capture).
piece_move(2, _, Pos, _, Opponent, X, Y, TX, TY, none, none, Capture) :-
    member(D, [2, 4, 6, 8]),
    slide(D, Pos, Opponent, X, Y, TX, TY, Capture).
piece_move(3, _, Pos, _, Opponent, X, Y, TX, TY, none, none, Capture) :-
    between(1, 8, D),
    slide(D, Pos, Opponent, X, Y, TX, TY, Capture).
piece_move(5, Side, Pos, _, Opponent, X, Y, TX, TY, none, Promotion, Capture) :-
    pawn_move(Side, Pos, Opponent, X, Y, TX, TY, Capture),
    (   promotion_rank(Side, Y)
    ->  member(Promotion, [3, 1])
    ;   Promotion = none
    ).

% An empty square, or one holding an opposing piece (its king included).
step_to(Pos, Opponent, TX, TY, Capture) :-
    on_board(TX, TY),
    (   \+ occupied(Pos, TX, TY)
    ->  Capture = none
    ;   capture_at(Opponent, TX, TY, Capture)
    ).

capture_at(Opponent, X, Y, cap(Index, Kind, X, Y)) :-
    nth0(Index, Opponent, p(Kind, X, Y)),
    !.

% Along one direction: every empty square, then an opposing piece if one
% ends the line.
slide(D, Pos, Opponent, X, Y, TX, TY, Capture) :-
    direction(D, DX, DY),
    X1 is X + DX, Y1 is Y + DY,
    on_board(X1, Y1),
    (   \+ occupied(Pos, X1, Y1)
    ->  (   TX = X1, TY = Y1, Capture = none
        ;   slide(D, Pos, Opponent, X1, Y1, TX, TY, Capture)
        )
    ;   TX = X1, TY = Y1,
        capture_at(Opponent, X1, Y1, Capture)
    ).

% Castling needs only the king on its square and the rook in its corner,
% the squares between them empty and none of the king's three squares
% attacked: the position keeps no record of earlier moves.
castling(Side, Pos, [p(_, 5, BackRank)|_], Opponent, RookX, BackRank, RookTo, KingTo) :-
    relative_rank(Side, 1, BackRank),
    castling_side(RookX, RookTo, KingTo, Between, KingPath),
    forall(member(BX, Between), \+ occupied(Pos, BX, BackRank)),
    opponent(Side, Enemy),
    forall(member(KX, [5|KingPath]), \+ attacks_square(Pos, Enemy, Opponent, KX, BackRank)).

castling_side(8, 6, 7, [7, 6], [6, 7]).
castling_side(1, 4, 3, [2, 3, 4], [4, 3]).

% One step, two steps from the starting rank, the capture towards file a,
% the capture towards file h (each, when nothing stands on the target,
% en passant by the placement alone).
pawn_move(Side, Pos, _, X, Y, X, TY, none) :-
    forward(Side, F),
    TY is Y + F,
    on_board(X, TY),
    \+ occupied(Pos, X, TY).
pawn_move(Side, Pos, _, X, Y, X, TY, none) :-
    relative_rank(Side, 2, Y),
    relative_rank(Side, 3, Over),
    \+ occupied(Pos, X, Over),
    forward(Side, F),
    TY is Y + 2 * F,
    \+ occupied(Pos, X, TY).
pawn_move(Side, Pos, Opponent, X, Y, TX, TY, Capture) :-
    member(DX, [-1, 1]),
    forward(Side, F),
    TX is X + DX, TY is Y + F,
    on_board(TX, TY),
    (   capture_at(Opponent, TX, TY, Capture)
    ->  true
    ;   en_passant(Side, Pos, Opponent, Y, TX, TY, Capture)
    ).

en_passant(Side, Pos, Opponent, Y, TX, TY, cap(Index, 5, TX, Y)) :-
    relative_rank(Side, 5, Y),
    nth0(Index, Opponent, p(Kind, TX, Y)),
    !,
    \+ occupied(Pos, TX, TY),
    relative_rank(Side, 7, Start),
    \+ occupied(Pos, TX, Start),
    Kind =:= 5.

promotion_rank(1, 7) :- !.
promotion_rank(0, 2).

direction(1, -1,  0).
direction(2, -1,  1).
direction(3,  0,  1).
direction(4,  1,  1).
direction(5,  1,  0).
direction(6,  1, -1).
direction(7,  0, -1).
direction(8, -1, -1).

jump(1, -2,  1).
jump(2, -1,  2).
jump(3,  2,  1).
jump(4,  1,  2).
jump(5, -2, -1).
jump(6, -1, -2).
jump(7,  2, -1).
jump(8,  1, -2).

%   play(+Pos, +Move, -Next) is det.

play(pos(Side, Black, White), mv(I, Kind, _, _, TX, TY, Castling, Promotion, Capture),
     pos(Opponent, Black1, White1)) :-
    opponent(Side, Opponent),
    side_lists(Side, pos(Side, Black, White), Own, Opp),
    (   Promotion == none -> NewKind = Kind ; NewKind = Promotion ),
    replace_nth0(I, Own, p(NewKind, TX, TY), Own1),
    (   Castling = castle(KingTo)
    ->  Own1 = [p(K, _, KY)|Rest], Own2 = [p(K, KingTo, KY)|Rest]
    ;   Own2 = Own1
    ),
    (   Capture = cap(CI, _, _, _)
    ->  delete_nth0(CI, Opp, Opp1)
    ;   Opp1 = Opp
    ),
    (   Side == 1 -> White1 = Own2, Black1 = Opp1 ; Black1 = Own2, White1 = Opp1 ).

replace_nth0(0, [_|T], E, [E|T]) :- !.
replace_nth0(I, [H|T], E, [H|T1]) :- I1 is I - 1, replace_nth0(I1, T, E, T1).

delete_nth0(0, [_|T], T) :- !.
delete_nth0(I, [H|T], [H|T1]) :- I1 is I - 1, delete_nth0(I1, T, T1).

		 /*******************************
		 *          MOVE TEXT           *
		 *******************************/

%!  move_text(+Move, -Text) is det.
%
%   "o-o" or "o-o-o" for a castling; otherwise the upper-case letter of the
%   piece (after "!" the new piece of a promotion), the from- and
%   to-square as file and rank digits, and "x" with the captured square.
%   none, for no move, is "nil".

move_text(none, "nil") :- !.
move_text(mv(_, _, FX, _, _, _, castle(_), _, _), Text) :- !,
    (   FX =:= 8 -> Text = "o-o" ; Text = "o-o-o" ).
move_text(mv(_, Kind, FX, FY, TX, TY, _, Promotion, Capture), Text) :-
    (   Promotion == none
    ->  white_letter(Kind, Letter)
    ;   white_letter(Promotion, L), format(string(Letter), "!~w", [L])
    ),
    (   Capture = cap(_, _, CX, CY)
    ->  format(string(Taken), "x~d~d", [CX, CY])
    ;   Taken = ""
    ),
    format(string(Text), "~w~d~d~d~d~w", [Letter, FX, FY, TX, TY, Taken]).

white_letter(Kind, Letter) :-
    nth0(Kind, ["T", "C", "A", "D", "R", "P"], Letter).

%!  move_texts(+Pos, -Texts) is det.
%
%   The texts of every legal move of the side to move, in move order.

move_texts(Pos, Texts) :-
    moves(Pos, Moves),
    maplist(move_text, Moves, Texts).
