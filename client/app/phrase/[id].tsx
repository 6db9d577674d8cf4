import { PlaceholderScreen } from '@/shell';

export default function PhraseByIdRoute() {
  return <PlaceholderScreen route="phrase/[id]" />;
}
