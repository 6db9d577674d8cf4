/**
 * Splits what was typed into a tag field at commas: every finished piece that is not blank
 * becomes a tag, the unfinished last piece stays in the input.
 */
export function splitTagInput(text: string): { tags: string[]; remainder: string } {
  if (!text.includes(',')) return { tags: [], remainder: text };
  const pieces = text.split(',');
  const remainder = pieces.pop() ?? '';
  return { tags: pieces.map((piece) => piece.trim()).filter((piece) => piece !== ''), remainder };
}
