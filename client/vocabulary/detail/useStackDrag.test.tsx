import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useStackDrag } from './useStackDrag';

afterEach(cleanup);

function Stack({ onStep, onPressBehind, onPressCopy }: { onStep: () => void; onPressBehind: () => void; onPressCopy: () => void }) {
  const front = useRef<HTMLDivElement>(null);
  const drag = useStackDrag({ front, frontKey: 'definition', onStep });
  return (
    <div data-testid="stack" onPointerDown={drag.onPointerDown} onClickCapture={drag.onClickCapture}>
      <div data-testid="behind" onClick={onPressBehind} />
      <div ref={front}>
        <button type="button" onClick={onPressCopy}>
          copy
        </button>
      </div>
    </div>
  );
}

function renderStack() {
  const handlers = { onStep: vi.fn(), onPressBehind: vi.fn(), onPressCopy: vi.fn() };
  render(<Stack {...handlers} />);
  return handlers;
}

function dragBy(dy: number) {
  const pointer = { pointerId: 7, isPrimary: true, pointerType: 'mouse', button: 0 };
  fireEvent.pointerDown(screen.getByTestId('stack'), { ...pointer, clientY: 300 });
  fireEvent.pointerMove(window, { ...pointer, clientY: 300 + dy });
  fireEvent.pointerUp(window, { ...pointer, clientY: 300 + dy });
}

/** Several turns of the event loop, as a busy page may take before a tap's click arrives. */
async function laterTurns() {
  for (let turn = 0; turn < 5; turn += 1) await new Promise((resolve) => setTimeout(resolve, 0));
}

describe('the click after a drag of the card stack', () => {
  it('is no press on a card behind, however late it comes', async () => {
    const handlers = renderStack();
    dragBy(-30);
    expect(handlers.onStep).toHaveBeenCalledWith('up');
    await laterTurns();
    fireEvent.click(screen.getByTestId('behind'), { detail: 1 });
    expect(handlers.onPressBehind).not.toHaveBeenCalled();

    // Only that one click is held off.
    fireEvent.click(screen.getByTestId('behind'), { detail: 1 });
    expect(handlers.onPressBehind).toHaveBeenCalledTimes(1);
  });

  it('is forgotten by the next press, and never holds off a key on a button', async () => {
    const handlers = renderStack();
    dragBy(-30);
    fireEvent.click(screen.getByRole('button', { name: 'copy' }), { detail: 0 });
    expect(handlers.onPressCopy).toHaveBeenCalledTimes(1);

    // A drag that ended outside the stack brings no click here; the next press is a press.
    fireEvent.pointerDown(screen.getByTestId('stack'), { pointerId: 8, isPrimary: true, pointerType: 'mouse', button: 0, clientY: 300 });
    fireEvent.pointerUp(window, { pointerId: 8, isPrimary: true, pointerType: 'mouse', button: 0, clientY: 300 });
    fireEvent.click(screen.getByTestId('behind'), { detail: 1 });
    expect(handlers.onPressBehind).toHaveBeenCalledTimes(1);
  });
});
