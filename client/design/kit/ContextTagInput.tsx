import { useRef, useState, type CSSProperties, type KeyboardEvent } from 'react';
import { Icon } from '../icons/Icon';
import { useTheme } from '../theme/ThemeProvider';
import { splitTagInput } from './contextTags';

export interface ContextTagInputProps {
  tags: readonly string[];
  onAddTag: (text: string) => void;
  onRemoveTag: (tag: string) => void;
  placeholder?: string;
  style?: CSSProperties;
}

export function ContextTagInput({
  tags,
  onAddTag,
  onRemoveTag,
  placeholder = 'Add a context (e.g. finance)',
  style,
}: ContextTagInputProps) {
  const theme = useTheme();
  const [text, setText] = useState('');
  const input = useRef<HTMLInputElement>(null);
  const chipInk = theme.inkOn(theme.colors.ink);

  const onChange = (value: string) => {
    const { tags: finished, remainder } = splitTagInput(value);
    finished.forEach(onAddTag);
    setText(remainder);
  };

  const submit = () => {
    if (text.trim() !== '') onAddTag(text);
    setText('');
    input.current?.focus();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      submit();
    } else if (event.key === 'Backspace' && text === '') {
      const last = tags[tags.length - 1];
      if (last !== undefined) onRemoveTag(last);
    }
  };

  return (
    <div
      onClick={() => input.current?.focus()}
      style={{
        minHeight: 44,
        borderRadius: 10,
        border: `0.2px solid ${theme.colors.inkFaint}`,
        backgroundColor: theme.colors.background,
        padding: '8px 12px',
        display: 'flex',
        flexWrap: 'wrap',
        alignItems: 'center',
        gap: 6,
        boxSizing: 'border-box',
        ...style,
      }}
    >
      {tags.map((tag) => (
        <span
          key={tag}
          style={{
            height: 28,
            borderRadius: 8,
            paddingLeft: 10,
            paddingRight: 10,
            backgroundColor: theme.colors.ink,
            color: chipInk,
            display: 'inline-flex',
            alignItems: 'center',
            gap: 6,
            fontSize: 12,
            fontWeight: 700,
            letterSpacing: 0.5,
            fontFamily: theme.fonts.base,
          }}
        >
          {tag}
          <button
            type="button"
            aria-label={`Remove ${tag}`}
            onClick={(event) => {
              event.stopPropagation();
              onRemoveTag(tag);
            }}
            style={{ background: 'none', border: 'none', padding: 8, margin: -8, cursor: 'pointer', display: 'flex' }}
          >
            <Icon name="xmark" size={10} color={chipInk} />
          </button>
        </span>
      ))}
      <input
        ref={input}
        value={text}
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={onKeyDown}
        placeholder={tags.length === 0 ? placeholder : 'Add more...'}
        autoCapitalize="none"
        style={{
          flex: 1,
          minWidth: 100,
          height: 28,
          fontSize: 14,
          color: theme.colors.ink,
          background: 'transparent',
          border: 'none',
          outline: 'none',
          fontFamily: theme.fonts.base,
          // The placeholder colour comes from the custom property below.
          ['--placeholder-color' as string]: theme.colors.inkFaint,
        }}
      />
    </div>
  );
}
