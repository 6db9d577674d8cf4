/** The signed-in user fields the naming helpers read. */
export interface NamedUser {
  name?: string | null;
  email?: string | null;
}

export function resolveDisplayName(user: NamedUser | null | undefined): string {
  if (user?.name) return user.name;
  if (user?.email) return user.email.split('@')[0] ?? '';
  return '';
}

/** Capitalises each blank-separated word with the locale's rules; runs of blanks survive. */
export function toGreetingCase(text: string, locale: string): string {
  return text
    .split(' ')
    .map((piece) => {
      const [first = ''] = Array.from(piece);
      return piece === '' ? piece : first.toLocaleUpperCase(locale) + piece.slice(first.length).toLocaleLowerCase(locale);
    })
    .join(' ');
}

export function resolveInitial(user: NamedUser | null | undefined, locale: string): string {
  const [first] = Array.from(resolveDisplayName(user).trim());
  return first ? first.toLocaleUpperCase(locale) : '?';
}
