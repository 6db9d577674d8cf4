import { beforeAll, describe, expect, it } from 'vitest';
import type { ExerciseItem, LeaderboardEntry } from '@/api/practice';
import { changeLanguage, i18n, init } from '@/i18n';
import { describeAnswer, describeQuestion } from './describe';
import { duelOutcome, mistakesFromAttempts } from './duelResult';
import { streakNote } from './resultFormat';
import { buildWorksheetHtml, worksheetFileName } from './worksheet';

beforeAll(async () => {
  await init();
  await i18n.changeLanguage('en');
});

const item = (type: string, prompt: Record<string, unknown>, id = `i-${type}`, position = 0): ExerciseItem => ({ id, type, position, prompt });

describe('streak', () => {
  it.each([
    [true, true, 3, 'creditedToday'],
    [false, true, 2, 'alreadyCredited'],
    [false, true, 0, 'notHeldYet'],
    [false, false, 5, 'retakeNoStreak'],
  ] as const)('credited %s, counts %s, streak %i → %s', (credited, counts, streak, note) => {
    expect(streakNote(credited, counts, streak)).toBe(note);
  });
});

describe('duel outcome', () => {
  const entry = (displayName: string, score: number, isCreator = false): LeaderboardEntry => ({ displayName, score, isCreator, completedAt: null });
  it.each([
    [[entry('me', 80, true)], 'unanswered', 'Nobody has taken it yet. Send it again — somebody will crack.'],
    [[entry('me', 80, true), entry('bo', 60)], 'won', 'You are still top of that board. Make sure they know.'],
    [[entry('me', 50, true), entry('bo', 60)], 'lost', 'They are ahead of you. Post it and get your rematch.'],
    [[entry('me', 60, true), entry('bo', 60)], 'drew', 'Dead level. One of you has to break the tie.'],
    [[entry('bo', 10)], 'lost', 'They are ahead of you. Post it and get your rematch.'],
  ])('%j → %s', (board, outcome, line) => {
    expect(duelOutcome(board)).toBe(outcome);
    expect(i18n.t(`practices:duel.rematch.${outcome}`)).toBe(line);
  });
});

describe('questions and answers of every type', () => {
  const choice = item('Collocation', { question: 'Pick', options: [{ id: 'o1', text: 'one' }, { id: 'o2', text: 'two\nlines' }] });
  it.each([
    [item('Flashcard', { definition: 'careful', context: 'ctx' }), 'careful — ctx', null],
    [choice, 'Pick', 'a) one   b) two\nlines'],
    [item('Hangman', { definition: 'quiet', letterCount: 3 }), 'quiet', '_ _ _'],
    [item('LetterGrid', { definition: 'bright', size: 2, cells: ['A', 'B', 'C', 'D'] }), 'bright', 'A B\nC D'],
    [item('Matching', { instruction: 'Match', pairs: [{ lemma: 'a' }, { lemma: 'b' }] }), 'Match', 'a, b'],
    [item('SynonymOppositeMatch', { instruction: 'Pick', pairs: [{ lemma: 'wary', options: ['x', 'y'] }] }), 'Pick', 'wary (x / y)'],
    [item('PhraseOrder', { sourceText: 'Übrigens', chunks: ['by', 'the', 'way'] }), 'Übrigens', 'by / the / way'],
    [item('PhraseSlotSwap', { sourceText: 'Say it', skeleton: 'It is ___' }), 'Say it', 'It is ___'],
    [item('OddOneOut', { question: 'Odd?', options: [{ id: 'a', text: 'x' }] }), 'Odd?', 'a) x'],
  ])('%#', (question, questionText, optionsText) => {
    expect(describeQuestion(question)).toEqual({ questionText, optionsText });
  });

  it.each([
    [choice, { correctOptionId: 'o2' }, 'two\nlines'],
    [choice, { selectedOptionId: 'zz' }, 'zz'],
    [item('Cloze', { sentence: 's' }), { answer: 'typed' }, 'typed'],
    [item('PhraseProduction', { sourceText: 's' }), { correctAnswer: "It's up to you." }, "It's up to you."],
    [
      item('SynonymOppositeMatch', { pairs: [{ vocabularyId: 'v1', lemma: 'wary' }] }),
      { pairs: [{ vocabularyId: 'v1', correctValue: 'cautious' }, { vocabularyId: 'v9', correctValue: 'lost' }] },
      'wary → cautious; lost',
    ],
    [item('Cloze', { sentence: 's' }), null, ''],
  ])('answer %#', (question, answer, text) => {
    expect(describeAnswer(question, answer)).toBe(text);
  });

  it('rebuilds mistakes from the stored answers, in question order, with "(no answer)" for a skip', () => {
    const cloze = item('Cloze', { sentence: 'It was ___.' }, 'c', 1);
    const mcq = item('MultipleChoice', { question: 'Q?', options: [{ id: 'o1', text: 'yes' }] }, 'm', 0);
    const mistakes = mistakesFromAttempts(
      { id: 's', status: 'Completed', items: [cloze, mcq] },
      [
        { exerciseItemId: 'c', isCorrect: false, submittedAnswer: {}, correctAnswer: { correctAnswer: 'lucid' } },
        { exerciseItemId: 'm', isCorrect: false, submittedAnswer: { selectedOptionId: 'o9' }, correctAnswer: { correctOptionId: 'o1' } },
        { exerciseItemId: 'gone', isCorrect: false, submittedAnswer: {}, correctAnswer: null },
        { exerciseItemId: 'm', isCorrect: true, submittedAnswer: null, correctAnswer: null },
      ],
      i18n.t,
    );
    expect(mistakes).toEqual([
      { questionIndex: 0, question: 'Q?', selectedText: 'o9', correctText: 'yes' },
      { questionIndex: 1, question: 'It was ___.', selectedText: '(no answer)', correctText: 'lucid' },
    ]);
  });
});

describe('worksheet page', () => {
  const hostile = '<script>window.hit=1</script>"&\'';
  const worksheet = {
    title: `Practice Worksheet ${hostile}`,
    questions: [
      { position: 0, questionText: hostile, optionsText: `a) <b>x</b>\nb) y`, answerText: `</li><li>${hostile}` },
      { position: 1, questionText: 'Plain', optionsText: null, answerText: null },
    ],
  };

  it('escapes every inserted text and keeps options on their lines', () => {
    const html = buildWorksheetHtml(worksheet, true, i18n.t).markup;
    expect(html).not.toContain('<script>');
    expect(html).not.toContain('<b>');
    const page = new DOMParser().parseFromString(html, 'text/html');
    expect(page.querySelectorAll('script, b')).toHaveLength(0);
    expect(page.title).toBe(`Practice Worksheet ${hostile}`);
    expect(page.querySelector('.prompt')?.textContent).toBe(`1. ${hostile}`);
    expect(page.querySelector('.options')?.textContent).toBe('a) <b>x</b>\nb) y');
    expect([...page.querySelectorAll('.answer-key li')].map((li) => li.textContent)).toEqual([`</li><li>${hostile}`, '-']);
    expect(page.querySelector('style')?.textContent).toContain('white-space: pre-wrap');
  });

  it('writes a position sent as a string with markup in it as text', () => {
    const position = '<img src=x onerror="window.hit=1">' as unknown as number;
    const page = new DOMParser().parseFromString(
      buildWorksheetHtml({ title: 'W', questions: [{ ...worksheet.questions[1]!, position }] }, false, i18n.t).markup,
      'text/html',
    );
    expect(page.querySelectorAll('img, [onerror]')).toHaveLength(0);
    expect(page.querySelector('.number')?.textContent).toBe('<img src=x onerror="window.hit=1">1.');
  });

  it('counts questions in the singular for one and leaves the key out without answers', () => {
    const one = buildWorksheetHtml({ title: 'W', questions: [worksheet.questions[1]!] }, false, i18n.t).markup;
    const page = new DOMParser().parseFromString(one, 'text/html');
    expect(page.querySelector('.subtitle')?.textContent).toBe('1 question');
    expect(page.querySelector('.answer-key')).toBeNull();
    expect(page.querySelectorAll('.question')).toHaveLength(1);
  });

  it.each([
    ['en', 2, '2 questions'],
    ['ru', 3, '3 вопроса'],
    ['ru', 5, '5 вопросов'],
    ['ru', 21, '21 вопрос'],
  ] as const)('in %s counts %i questions as "%s"', async (language, count, text) => {
    await changeLanguage(language);
    try {
      const questions = Array.from({ length: count }, (_, position) => ({ ...worksheet.questions[1]!, position }));
      const page = new DOMParser().parseFromString(buildWorksheetHtml({ title: 'W', questions }, false, i18n.t).markup, 'text/html');
      expect(page.querySelector('.subtitle')?.textContent).toBe(text);
    } finally {
      await changeLanguage('en');
    }
  });

  it('names the file after the title, with "-answers" for the key', () => {
    expect(worksheetFileName('Practice Worksheet', false)).toBe('practice-worksheet.html');
    expect(worksheetFileName('Practice Worksheet', true)).toBe('practice-worksheet-answers.html');
    expect(worksheetFileName('../..', true)).toBe('worksheet-answers.html');
  });
});
