import { describe, expect, it } from 'vitest';
import {
  buildSourceLine,
  buildWordCards,
  composePlural,
  createWheelStepper,
  definitionCaption,
  drawingOrder,
  FRONT_AT_START,
  metadataLine,
  stepFront,
} from './wordCards';
import { boxY, pointXs, staircasePath } from './wordLogChart';

describe('composePlural and the metadata line', () => {
  it.each([
    [undefined, undefined, null],
    ['die', '', null],
    ['die', 'Häfen', 'die Häfen'],
    [undefined, 'harbours', 'harbours'],
  ])('%j + %j gives %j', (article, plural, shown) => {
    expect(composePlural(article, plural)).toBe(shown);
  });

  it('joins the present parts with middle dots, formal winning over informal', () => {
    const label = (tag: string) => (tag === 'travel' ? 'Travel' : tag);
    const pos = metadataLine({ partOfSpeech: 'noun', language: 'en' }, label);
    expect(pos).not.toBe('');
    expect(metadataLine({ context: 'travel', partOfSpeech: 'noun', cefrLevel: 'B1', formal: true, informal: true, language: 'en' }, label)).toBe(
      `#travel \u00b7 ${pos} \u00b7 b1 \u00b7 formal`,
    );
    expect(metadataLine({ cefrLevel: 'C1', informal: 'true' as unknown as boolean }, label)).toBe('c1 \u00b7 informal');
    expect(metadataLine({}, label)).toBe('');
  });
});

describe('buildWordCards', () => {
  it('titles the synonyms card by the opposites and copies only the lines that exist', () => {
    const cards = buildWordCards({ opposites: ['calm', 'still'], synonyms: [] }, undefined);
    const synonyms = cards[1];
    expect(synonyms?.titleKey).toBe('detail.section.synonymsOpposites');
    expect(synonyms?.marked).toEqual(['\u2260 calm \u2022 still']);
    expect(synonyms?.copyText).toBe('\u2260 calm \u2022 still');
    expect(buildWordCards({ synonyms: ['port'] }, undefined)[1]).toMatchObject({ titleKey: 'detail.section.synonyms', marked: ['\u2248 port'], copyText: 'port' });
  });

  it('shows "-" without examples or source text, and then offers no copy', () => {
    const cards = buildWordCards({ definition: 'A port' }, undefined);
    expect(cards.map((card) => card.key)).toEqual(['sourceText', 'synonyms', 'examples', 'logbook', 'definition']);
    expect([cards[0]?.body, cards[0]?.copyText, cards[2]?.body, cards[2]?.copyText]).toEqual(['-', null, '-', null]);
    expect(cards[4]).toMatchObject({ body: '"A port"', copyText: 'A port', reportIssue: 'definition' });
    expect(buildWordCards({ examples: ['One.', 'Two.'] }, undefined)[2]).toMatchObject({ body: '"One."\n\n"Two."', copyText: 'One.\n\nTwo.' });
  });

  it('reveals the translation alone, or with its definition, and nothing without both', () => {
    expect(definitionCaption({ translation: 'Hafen' })).toBe('Hafen');
    expect(definitionCaption({ translation: 'Hafen', definition: 'Ort für Schiffe' })).toBe('Hafen \u2014 Ort für Schiffe');
    expect(definitionCaption({})).toBeNull();
    expect(definitionCaption(undefined)).toBeNull();
  });
});

describe('the stack', () => {
  it('starts on the definition; up brings the source text to the front, down the logbook', () => {
    expect(FRONT_AT_START).toBe(4);
    expect(stepFront(4, 'up')).toBe(0);
    expect(stepFront(4, 'down')).toBe(3);
    expect(drawingOrder(4)).toEqual([0, 1, 2, 3, 4]);
    expect(drawingOrder(0)).toEqual([1, 2, 3, 4, 0]);
  });

  it('sums wheel deltas, restarting on a change of sign, and ignores the wheel for 350 ms after a step', () => {
    const wheel = createWheelStepper();
    expect([wheel(0, 30, 0), wheel(0, -10, 10), wheel(0, 50, 20)]).toEqual([null, null, null]);
    expect(wheel(0, 20, 30)).toBe('up');
    expect(wheel(0, 100, 200)).toBeNull();
    expect(wheel(0, -70, 400)).toBe('down');
    expect(wheel(-80, 10, 800)).toBe('down');
  });
});

describe('buildSourceLine', () => {
  const now = new Date(2026, 5, 15);

  it('drops a leading www label from the host and shows a globe for an "other" source', () => {
    expect(buildSourceLine({ createdAt: '2026-03-05T12:00:00', sourcePlatform: 'other', sourceHost: 'www.example.org' }, 'en', 'Saved in the app', now)).toEqual({
      icon: 'globe',
      label: 'example.org',
      date: 'Mar 5',
      url: null,
    });
  });

  it.each([
    [{ sourcePlatform: 'youtube', sourceTitle: '  Deep sea ', sourceUrl: ' https://youtu.be/x ' }, { icon: 'youtube', label: 'Deep sea', url: 'https://youtu.be/x' }],
    [{ sourcePlatform: 'bbc' }, { icon: 'newspaper', label: 'BBC' }],
    [{ sourcePlatform: 'netflix' }, { icon: 'tv', label: 'Netflix' }],
    [{}, { icon: 'bookmark', label: 'Saved in the app' }],
  ])('%j', (source, expected) => {
    expect(buildSourceLine({ createdAt: '2026-06-01T12:00:00', ...source }, 'en', 'Saved in the app', now)).toMatchObject(expected);
  });

  it('shows the year only for an earlier year and nothing for no date and no source', () => {
    expect(buildSourceLine({ createdAt: '2025-12-24T12:00:00' }, 'en', 'x', now)?.date).toBe('Dec 24, 2025');
    expect(buildSourceLine({ createdAt: 'not a date' }, 'en', 'x', now)).toBeNull();
  });
});

describe('the word log chart', () => {
  it('clamps boxes and spreads the points over the room', () => {
    expect([boxY(0), boxY(1), boxY(5), boxY(7)]).toEqual([102, 102, 14, 14]);
    expect(pointXs(1, true, 300)).toEqual([22, 288]);
    expect(pointXs(1, false, 300)).toEqual([22]);
    expect(pointXs(0, false, 40)).toEqual([]);
    expect(pointXs(2, true, 50)).toEqual([22, 42, 62]);
  });

  it('draws the staircase only from two reviews on', () => {
    const review = (box: number) => ({ reviewedAt: '2026-01-01', leitnerBox: box, isCorrect: true });
    expect(staircasePath({ reviews: [review(1)] }, [22])).toBeNull();
    expect(staircasePath({ reviews: [review(1), review(2), review(1)] }, [22, 100, 200])).toBe('M 22 102 H 100 V 80 H 200 V 102');
  });
});
