import { useParams } from 'react-router';
import { PhraseScreen } from '@/phrasebook';

export default function PhraseByIdRoute() {
  const { id } = useParams();
  return <PhraseScreen id={id} />;
}
