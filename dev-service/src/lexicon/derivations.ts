// The words WordNet relates to a word by form: those derived from it or it from them ("player",
// "play"), and the nouns its adjectives pertain to ("marine", "sea"). A sentence and a gloss may
// say the same thing in related words ("the players" and "for playing"; "by the sea" and "marine").
import { entryOfForm, usesOf } from './wordKinds.ts';
import { PARTS_OF_SPEECH, readSynset } from './wordnet.ts';

/** The pointers that relate words by form: derivation and, for an adjective, what it pertains to. */
const RELATING_POINTERS = new Set(['+', '\\']);
/** A word's senses read for its relatives: its commonest ones. */
const SENSES_READ = 3;

const relatives = new Map<string, readonly string[]>();

/**
 * The words (in WordNet's spelling) related by form to a written word, in its commonest senses in
 * the part of speech WordNet's texts use it most in: "longer" in a gloss is the adjective's
 * comparative, not the noun "longer" (one who longs).
 */
export function relatedByForm(word: string): readonly string[] {
  let found = relatives.get(word);
  if (!found) {
    const entries = PARTS_OF_SPEECH.map((partOfSpeech) => entryOfForm(partOfSpeech, word)).filter((entry) => entry !== undefined);
    const mostUsed = Math.max(...entries.map(usesOf));
    found = entries.filter((entry) => usesOf(entry) === mostUsed).flatMap((entry) => {
      const partOfSpeech = entry.partOfSpeech;
      return entry.offsets.slice(0, SENSES_READ).flatMap((offset) => {
        const synset = readSynset(partOfSpeech, offset);
        const wordNumber = synset.words.findIndex((candidate) => candidate.toLowerCase() === entry.lemma) + 1;
        return synset.pointers
          .filter((pointer) => RELATING_POINTERS.has(pointer.symbol) && (pointer.source === 0 || pointer.source === wordNumber))
          .flatMap((pointer) => readSynset(pointer.partOfSpeech, pointer.offset).words.filter((_, index) => pointer.target === 0 || pointer.target === index + 1))
          // The same word in another part of speech is no other form ("long", the adverb, of "long").
          .filter((relative) => relative.toLowerCase() !== entry.lemma);
      });
    });
    relatives.set(word, found);
  }
  return found;
}
