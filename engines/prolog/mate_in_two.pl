% SPDX-License-Identifier: GPL-3.0-or-later
/*  The mate-in-two request handler: whether White, to move, forces mate in
    two, with the key move, the time of the search and every Black reply
    with White's mate, as the workbench's own engine answers.
*/

:- module(mate_in_two,
          [ mate_in_two_answer/3     % +Request, +BoardText, -Answer
          ]).

:- use_module(library(lists)).
:- use_module(library(apply)).
:- use_module(chess).
:- use_module(search).

%!  mate_in_two_answer(+Request, +BoardText, -Answer) is det.
%
%   Request is "minimax" or "alfabeta", then "y" or anything else for the
%   time, then "y" or anything else for the replies. Answer is the answer
%   string: a result phrase and what it carries. A request of another form
%   raises engine_error(Text) with the text that the workbench shows.

mate_in_two_answer(Request, BoardText, Answer) :-
    split_string(Request, ",", "", Fields),
    (   Fields = [AlgorithmText, TimesText, DetailsText]
    ->  true
    ;   throw(engine_error("topic malformato"))
    ),
    algorithm_of(AlgorithmText, Algorithm),
    (   chess:read_board(1, BoardText, Pos)
    ->  catch(outcome(Algorithm, DetailsText, Pos, Outcome), Error, rules_failed(Error, Outcome)),
        answer_text(Outcome, TimesText, Answer)
    ;   Answer = "scacchiera vuota"
    ).

% Whatever the rules raise while the position is tested or searched.
rules_failed('$aborted', _) :- !, throw('$aborted').
rules_failed(_, phrase("il bianco mangia il re nero")).

% The terminal test comes first: White without a legal move is mated or
% stalemated. Then the three-ply search, timed on its own, decides; a mate
% found there is a mate in one when the one-ply search finds one too.
%
% A side of more than 32 pieces (a valid side has at most 16) is refused as
% not legal before any test: the rules would need time without bound for
% the many pieces a long board string can hold.
outcome(Algorithm, Details, Pos, Outcome) :-
    (   Pos = pos(_, Black, White),
        ( too_many_pieces(Black) ; too_many_pieces(White) )
    ->  Outcome = phrase("posizione non legale (i re ci sono?)")
    ;   chess:terminal(Pos, Value)
    ->  (   Value =:= 1
        ->  Outcome = phrase("scacco matto per il nero")
        ;   Outcome = phrase("patta")
        )
    ;   get_time(Start),
        (   find_best_move(chess, Algorithm, 3, Pos, Key, Value)
        ->  get_time(Stop),
            Milliseconds is truncate((Stop - Start) * 1000),
            searched_outcome(Algorithm, Details, Pos, Key, Value, Milliseconds, Outcome)
        ;   Outcome = phrase("posizione non legale (i re ci sono?)")
        )
    ).

too_many_pieces(Side) :-
    length(Side, N),
    N > 32.

searched_outcome(Algorithm, Details, Pos, Key, Value, Milliseconds, Outcome) :-
    (   Value =:= 1
    ->  find_best_move(chess, Algorithm, 1, Pos, _, OneMoveValue),
        (   OneMoveValue =:= 1
        ->  Outcome = mate_in_one(Key)
        ;   (   Details == "y"
            ->  chess:play(Pos, Key, AfterKey),
                replies(Algorithm, AfterKey, Pairs)
            ;   Pairs = []
            ),
            Outcome = mate_in_two(Key, Milliseconds, Pairs)
        )
    ;   Value =:= -1
    ->  Outcome = phrase("il nero matta")
    ;   Outcome = phrase("il bianco non matta in 2 mosse")
    ).

answer_text(phrase(Phrase), _, Phrase).
answer_text(mate_in_one(Key), _, Answer) :-
    move_text(Key, KeyText),
    atomics_to_string(["il bianco matta in 1 mossa", ",", KeyText], Answer).
answer_text(mate_in_two(Key, Milliseconds, Pairs), TimesText, Answer) :-
    move_text(Key, KeyText),
    (   TimesText == "y" -> TimeFields = [Milliseconds] ; TimeFields = [] ),
    append([["ok", KeyText], TimeFields, Pairs], Fields),
    atomic_list_concat(Fields, ',', Atom),
    atom_string(Atom, Answer).

% Every Black reply in move order, each with White's first mating move.
replies(Algorithm, Pos, Pairs) :-
    (   chess:valid(Pos)
    ->  chess:moves(Pos, Replies),
        foldl(reply_pair(Algorithm, Pos), Replies, Pairs, [])
    ;   Pairs = []
    ).

reply_pair(Algorithm, Pos, Reply, [ReplyText, AnswerText|Pairs], Pairs) :-
    chess:play(Pos, Reply, AfterReply),
    (   find_best_move(chess, Algorithm, 1, AfterReply, Answer, _)
    ->  true
    ;   Answer = none
    ),
    move_text(Reply, ReplyText),
    move_text(Answer, AnswerText).
